// The code-page conversions on POSIX, through glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/code_page.h"

namespace hb {

namespace {

std::optional<std::string> Convert(std::string_view text, const std::string& from,
                                   const std::string& to) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  // Four bytes of room per input byte, the longest UTF-8 sequence for one character, let a single
  // iconv call finish the whole text.
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
  iconv_close(cd);
  // Invalid input, a sequence cut short at the end, a character the target cannot express and a
  // full output buffer all end here, so callers get the complete text or nothing.
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  // outLeft counts the bytes iconv did not use, so this trims the zero filling.
  out.resize(out.size() - outLeft);
  return out;
}

std::string IconvName(unsigned codePage) {
  return "CP" + std::to_string(codePage);
}

}  // namespace

std::optional<std::string> Utf8FromAnsi(std::string_view ansi, unsigned codePage) {
  return Convert(ansi, IconvName(codePage), "UTF-8");
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8, unsigned codePage) {
  return Convert(utf8, "UTF-8", IconvName(codePage));
}

}  // namespace hb
