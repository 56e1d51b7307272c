// Conversion between byte texts and wide texts through the ANSI code page (CP_ACP).
#include "platform/win32/ansi_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace hb {

namespace {

// The conversion functions count in int.
int ConversionSize(std::size_t size) {
  // Beyond INT_MAX the cast would yield a wrong count, and -1 would make the API search for a
  // terminating null.
  if (size > INT_MAX) {
    throw std::length_error("text too long for the ANSI code page conversion");
  }
  return static_cast<int>(size);
}

}  // namespace

std::wstring WideFromAnsi(std::string_view bytes) {
  // The API treats a zero size as an error, so empty text never reaches it.
  if (bytes.empty()) {
    return {};
  }
  const int size = ConversionSize(bytes.size());
  // Without an output buffer this only measures; the explicit size keeps a terminator out of the
  // count.
  const int wideSize = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), wideSize);
  return wide;
}

std::string AnsiFromWide(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = ConversionSize(wide.size());
  // Measured too: in a double-byte code page one wide character can need two bytes.
  const int byteSize =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(byteSize), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, bytes.data(), byteSize, nullptr, nullptr);
  return bytes;
}

}  // namespace hb
