// TerminalIsUtf8, ArgumentFromUtf8, TerminalField and TerminalBuffer over the code-page
// conversions.
#include "cli/terminal_text.h"

#include <optional>

#include "platform/code_page.h"

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#endif

namespace hb {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Whether hbroom's own layout may send the byte raw.
bool IsLayout(char c) {
  return c == '\n' || c == '\t';
}

std::string Escaped(char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

bool TerminalIsUtf8() {
#ifdef _WIN32
  return false;
#else
  // The locale of the environment, read without making it the program's own.
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (locale == locale_t{}) {
    return false;
  }
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8;
#endif
}

std::string ArgumentFromUtf8(std::string_view argument) {
  if (IsAscii(argument)) {
    return std::string(argument);
  }
  std::optional<std::string> converted = AnsiFromUtf8(argument, AnsiCodePage());
  return converted ? std::move(*converted) : std::string(argument);
}

std::string TerminalField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsControl(c)) {
      out += Escaped(c);
    } else {
      out += c;
    }
  }
  return out;
}

bool TerminalBuffer::PutEscaped(std::string_view text) {
  const auto write = [this](std::string_view bytes) {
    const auto size = static_cast<std::streamsize>(bytes.size());
    return target_->sputn(bytes.data(), size) == size;
  };
  // Control bytes are ASCII and no byte of a longer UTF-8 sequence, so converted text is
  // escaped as safely as the code page's.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsControl(text[i]) && !IsLayout(text[i])) {
      if (!write(text.substr(start, i - start)) || !write(Escaped(text[i]))) {
        return false;
      }
      start = i + 1;
    }
  }
  return write(text.substr(start));
}

bool TerminalBuffer::Put(std::string_view text) {
  if (!utf8_ || IsAscii(text)) {
    return PutEscaped(text);
  }
  const unsigned codePage = AnsiCodePage();
  if (const std::optional<std::string> utf8 = Utf8FromAnsi(text, codePage)) {
    return PutEscaped(*utf8);
  }
  // One byte is one character in the code page, so the text can go byte by byte.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view byte = text.substr(i, 1);
    const std::optional<std::string> utf8 =
        IsAscii(byte) ? std::nullopt : Utf8FromAnsi(byte, codePage);
    if (!PutEscaped(utf8 ? std::string_view(*utf8) : byte)) {
      return false;
    }
  }
  return true;
}

TerminalBuffer::int_type TerminalBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char byte = traits_type::to_char_type(c);
  return Put(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

std::streamsize TerminalBuffer::xsputn(const char* text, std::streamsize size) {
  return Put(std::string_view(text, static_cast<std::size_t>(size))) ? size : 0;
}

int TerminalBuffer::sync() {
  return target_->pubsync();
}

}  // namespace hb
