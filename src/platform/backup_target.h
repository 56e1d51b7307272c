// Where a backup copy goes so that it never replaces a different file: the wanted name when it
// is free, else "name (2).ext", "name (3).ext" ... beside it. A file there that already holds
// the same bytes is the copy: nothing needs writing. And the check that a file is still what was
// copied before it is deleted.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace hb {

struct BackupTarget {
  std::string path;
  bool alreadyThere = false;  // `path` holds the same bytes as the source already
};

// Throws FileSystemError when a name cannot be looked at or a file cannot be read: a backup
// whose place is unknown must not be made.
BackupTarget ChooseBackupTarget(FileSystem& fs, const std::string& source,
                                const std::string& wanted);

// Before a file whose copy was made goes: throws FileSystemError, and the file must stay, when
// its size, time of last change or identity is no longer `copied`, what it had before the copy
// began (a write since then, or another file put in its place, would be lost with it). Throws
// too when they cannot be read.
inline constexpr const char* kWrittenSinceCopy =
    "the file was written while it was backed up, so it stays";
void CheckUnchangedSinceCopy(FileSystem& fs, const std::string& source, const FileStatus& copied);

// "name (n).ext" for `path` (the number before the last dot of the last component).
std::string NumberedName(const std::string& path, int n);

}  // namespace hb
