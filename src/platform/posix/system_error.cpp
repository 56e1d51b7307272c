// ThrowSystemError.
#include "platform/posix/system_error.h"

#include <cstring>

#include "platform/file_system_error.h"

namespace hb {

// Turns an errno value, passed in so that cleanup cannot change it first, into an exception.
void ThrowSystemError(const char* operation, const std::string& path, int error) {
  throw FileSystemError(operation, path, std::strerror(error));
}

}  // namespace hb
