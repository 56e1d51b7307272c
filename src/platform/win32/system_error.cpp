// Missing-entry codes, and system messages through FormatMessageW handed on in the ANSI code
// page.
#include "platform/win32/system_error.h"

#include <windows.h>

#include "platform/file_system_error.h"
#include "platform/win32/ansi_text.h"

namespace hb {

bool IsMissingError(unsigned long code) {
  // An invalid name, drive or path cannot name anything that exists.
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
         code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY || code == ERROR_INVALID_DRIVE ||
         code == ERROR_BAD_PATHNAME;
}

std::string SystemReason(unsigned long code) {
  wchar_t* buffer = nullptr;
  // The system allocates the text itself and stores its address in buffer, which is why the
  // address of the pointer is passed under a cast. No arguments go with the call, so inserts such
  // as %1 must be left as they are.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string reason;
  if (length != 0 && buffer != nullptr) {
    reason = AnsiFromWide(std::wstring_view(buffer, length));
    LocalFree(buffer);
  }
  // System messages usually end in "\r\n", which would break the line of an error that quotes
  // them.
  while (!reason.empty() &&
         (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) {
    reason.pop_back();
  }
  // A code without a message still gets a reason: 12345 gives "system error 12345" when the system
  // has no text for it.
  if (reason.empty()) {
    reason = "system error " + std::to_string(code);
  }
  return reason;
}

void ThrowSystemError(const std::string& operation, const std::string& path, unsigned long code) {
  throw FileSystemError(operation, path, SystemReason(code));
}

void ThrowLastError(const std::string& operation, const std::string& path) {
  // The code is read before SystemReason runs, since its own system calls may overwrite it.
  ThrowSystemError(operation, path, GetLastError());
}

}  // namespace hb
