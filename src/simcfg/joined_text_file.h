// The joined text of a configuration file, read from disk.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace hb {

// The file's lines joined by CR LF, leading empty lines dropped, in the code page whatever the
// file's byte-order mark. Throws FileSystemError when the file cannot be read or converted.
std::string ReadJoinedText(FileSystem& fs, const std::string& path);

}  // namespace hb
