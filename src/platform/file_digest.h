// DigestOfFile: what a record keeps of a file's bytes, read in pieces so that a backup of any
// size is hashed without being held in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace hb {

struct FileDigest {
  std::uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
  bool operator==(const FileDigest&) const = default;
};

// Throws FileSystemError as ReadFile does.
FileDigest DigestOfFile(FileSystem& fs, const std::string& path);

FileDigest DigestOfBytes(std::string_view bytes);

}  // namespace hb
