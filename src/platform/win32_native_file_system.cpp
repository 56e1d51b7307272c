// On Windows the program's file system is the Win32 backend.
#include "platform/native_file_system.h"
#include "platform/win32_file_system.h"

namespace hb {

std::unique_ptr<FileSystem> MakeNativeFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

}  // namespace hb
