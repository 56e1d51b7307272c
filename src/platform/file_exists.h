// FileExists: the existence test the readers and the removal use.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace hb {

// True only for a file that can be opened for reading: false for a folder, a missing file, an
// empty path, or no access. Never throws.
bool FileExists(FileSystem& fs, const std::string& path);

}  // namespace hb
