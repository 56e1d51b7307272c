// The file system of the platform the program runs on.
#pragma once

#include <memory>

#include "platform/file_system.h"

namespace hb {

std::unique_ptr<FileSystem> MakeNativeFileSystem();

}  // namespace hb
