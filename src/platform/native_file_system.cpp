// MakeNativeFileSystem.
#include "platform/native_file_system.h"

namespace hb {

// Hands the caller sole ownership of a new NativeFileSystem.
std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<NativeFileSystem>();
}

}  // namespace hb
