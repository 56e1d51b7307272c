// FileSystemError from a Win32 error code, with the system's own text as the reason, and the
// codes that mean "missing".
#pragma once

#include <string>

namespace hb {

// True for the error codes that mean the entry, or a folder on the way to it, is not there.
bool IsMissingError(unsigned long code);

// The system's message for a Win32 error code, without its trailing line end.
std::string SystemReason(unsigned long code);

// Throws FileSystemError(operation, path, the reason for `code`).
[[noreturn]] void ThrowSystemError(const std::string& operation, const std::string& path,
                                   unsigned long code);
// The same for GetLastError(), which must be read before anything else calls the system.
[[noreturn]] void ThrowLastError(const std::string& operation, const std::string& path);

}  // namespace hb
