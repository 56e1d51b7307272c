// Replacing aircraft.cfg in two steps: the new text is written beside it under a temporary name
// while nothing has changed yet, and put in its place only when the removal is ready to change
// things.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace hb {

// Writes `bytes` to a new temporary file (the program's temporary name) beside `path` and
// returns its path;
// `path` is untouched. Throws FileSystemError for a missing or read-only `path` and for a
// failed write.
std::string PrepareReplacement(FileSystem& fs, const std::string& path, const std::string& bytes);

// Puts the bytes of `temporary` in place of `path` in one step: `path` holds either its old bytes
// or the new ones, and keeps its attributes. Throws FileSystemError when it cannot.
void CommitReplacement(FileSystem& fs, const std::string& temporary, const std::string& path);

// Removes `temporary` if it is still there (a replacement not made, or made by copying).
void DiscardReplacement(FileSystem& fs, const std::string& temporary);

}  // namespace hb
