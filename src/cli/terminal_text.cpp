// TerminalIsUtf8, ArgumentFromUtf8 and Utf8TerminalBuffer over the code-page conversions.
#include "cli/terminal_text.h"

#include <optional>

#include "platform/code_page.h"

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#endif

namespace hb {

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

bool Utf8TerminalBuffer::Put(std::string_view text) {
  const auto write = [this](std::string_view bytes) {
    const auto size = static_cast<std::streamsize>(bytes.size());
    return target_->sputn(bytes.data(), size) == size;
  };
  if (IsAscii(text)) {
    return write(text);
  }
  const unsigned codePage = AnsiCodePage();
  if (const std::optional<std::string> utf8 = Utf8FromAnsi(text, codePage)) {
    return write(*utf8);
  }
  // One byte is one character in the code page, so the text can go byte by byte.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view byte = text.substr(i, 1);
    const std::optional<std::string> utf8 =
        IsAscii(byte) ? std::nullopt : Utf8FromAnsi(byte, codePage);
    if (!write(utf8 ? std::string_view(*utf8) : byte)) {
      return false;
    }
  }
  return true;
}

Utf8TerminalBuffer::int_type Utf8TerminalBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char byte = traits_type::to_char_type(c);
  return Put(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

std::streamsize Utf8TerminalBuffer::xsputn(const char* text, std::streamsize size) {
  return Put(std::string_view(text, static_cast<std::size_t>(size))) ? size : 0;
}

int Utf8TerminalBuffer::sync() {
  return target_->pubsync();
}

}  // namespace hb
