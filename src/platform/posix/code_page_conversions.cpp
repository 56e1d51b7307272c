// The code-page conversions on POSIX, through glibc's iconv. Each thread keeps its own open
// conversion descriptors, since one descriptor holds the state of one conversion at a time and
// opening one costs more than converting a file name.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace hb {

namespace {

class Converters {
 public:
  ~Converters() {
    for (const Open& open : open_) {
      iconv_close(open.cd);
    }
  }

  // The descriptor for `from` to `to`, reset to its initial state; nothing when iconv has no
  // such conversion.
  std::optional<iconv_t> Get(const std::string& from, const std::string& to) {
    for (const Open& open : open_) {
      if (open.from == from && open.to == to) {
        iconv(open.cd, nullptr, nullptr, nullptr, nullptr);
        return open.cd;
      }
    }
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      return std::nullopt;
    }
    open_.push_back({from, to, cd});
    return cd;
  }

 private:
  struct Open {
    std::string from;
    std::string to;
    iconv_t cd;
  };
  std::vector<Open> open_;
};

// `text` converted; the output starts at `expected` bytes and grows only when the text needs
// more, so a file's text costs its own size and no more.
std::optional<std::string> Convert(std::string_view text, const std::string& from,
                                   const std::string& to, std::size_t expected) {
  thread_local Converters converters;
  const std::optional<iconv_t> cd = converters.Get(from, to);
  if (!cd) {
    return std::nullopt;
  }
  std::string out(expected + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  std::size_t done = 0;
  // The code pages that compose characters (1255, 1258) hold the last one back in case a
  // combining mark follows; the final call without input flushes it.
  bool flushed = false;
  while (!flushed) {
    char* at = out.data() + done;
    std::size_t outLeft = out.size() - done;
    const bool flushing = inLeft == 0;
    const std::size_t result = flushing ? iconv(*cd, nullptr, nullptr, &at, &outLeft)
                                        : iconv(*cd, &in, &inLeft, &at, &outLeft);
    done = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) {
      flushed = flushing;
      continue;
    }
    if (errno != E2BIG) {
      return std::nullopt;
    }
    out.resize(out.size() + out.size() / 2 + 16);
  }
  out.resize(done);
  return out;
}

std::string IconvName(unsigned codePage) {
  // glibc knows the Windows pages by number, but UTF-8 only by its name.
  return codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
}

}  // namespace

std::optional<std::string> Utf8FromAnsi(std::string_view ansi, unsigned codePage) {
  // Most text is ASCII; the rest takes two or three bytes a character.
  return Convert(ansi, IconvName(codePage), "UTF-8", ansi.size() + ansi.size() / 4);
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8, unsigned codePage) {
  // One byte a character: never longer than the UTF-8 it came from.
  return Convert(utf8, "UTF-8", IconvName(codePage), utf8.size());
}

}  // namespace hb
