// The one exception type that every failed file operation throws.
#pragma once

#include <stdexcept>
#include <string>

namespace hb {

class FileSystemError : public std::runtime_error {
 public:
  FileSystemError(std::string operation, std::string path, std::string reason);

  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string operation_;
  std::string path_;
  std::string reason_;
};

}  // namespace hb
