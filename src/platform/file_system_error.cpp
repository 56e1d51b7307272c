// FileSystemError: operation, path and the system's reason in one message.
#include "platform/file_system_error.h"

namespace hb {

FileSystemError::FileSystemError(std::string operation, std::string path, std::string reason)
    : std::runtime_error(operation + " " + path + ": " + reason),
      operation_(std::move(operation)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace hb
