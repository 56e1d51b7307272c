// The FileSystemError of a failed POSIX call: the operation, the path and strerror's reason.
#pragma once

#include <string>

namespace hb {

[[noreturn]] void ThrowSystemError(const char* operation, const std::string& path, int error);

}  // namespace hb
