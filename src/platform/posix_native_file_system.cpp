// The native file system on POSIX.
#include "platform/native_file_system.h"
#include "platform/posix_file_system.h"

namespace hb {

std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace hb
