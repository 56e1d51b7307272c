// The code-page conversions on Windows, through the wide API, refusing any character the target
// lacks instead of putting the default character in its place, and any byte the code page leaves
// unassigned, as iconv does on POSIX.
#include <windows.h>

#include <string>

#include "platform/code_page.h"

namespace hb {

namespace {

// Windows gives a byte its single-byte code page leaves unassigned a character all the same: the
// C1 control of the same number (0x81 in Windows-1252 is U+0081) or one of the private use area.
// No assigned byte of these code pages stands for either.
bool StandsForUnassignedByte(wchar_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF);
}

bool HoldsUnassignedByte(const std::wstring& wide) {
  for (const wchar_t c : wide) {
    if (StandsForUnassignedByte(c)) {
      return true;
    }
  }
  return false;
}

std::optional<std::wstring> Widen(std::string_view text, unsigned codePage) {
  if (text.empty()) {
    return std::wstring();
  }
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> Narrow(const std::wstring& wide, unsigned codePage) {
  if (wide.empty()) {
    return std::string();
  }
  const int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  // CP_UTF8 takes no default-character flag: every character has a UTF-8 form.
  BOOL* lossy = codePage == CP_UTF8 ? nullptr : &usedDefault;
  const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, lossy);
  if (length <= 0 || usedDefault) {
    return std::nullopt;
  }
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), length, nullptr, lossy);
  return out;
}

}  // namespace

std::optional<std::string> Utf8FromAnsi(std::string_view ansi, unsigned codePage) {
  const std::optional<std::wstring> wide = Widen(ansi, codePage);
  return wide && !HoldsUnassignedByte(*wide) ? Narrow(*wide, CP_UTF8) : std::nullopt;
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8, unsigned codePage) {
  const std::optional<std::wstring> wide = Widen(utf8, CP_UTF8);
  return wide && !HoldsUnassignedByte(*wide) ? Narrow(*wide, codePage) : std::nullopt;
}

}  // namespace hb
