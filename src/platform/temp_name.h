// The one name pattern of the program's temporary files (".hb-<pid>-<n>-<random>.tmp"), so a
// file left by a copy of the program that was killed half-way can be told from the user's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace hb {

// A fresh temporary name (hex parts); a dot name, so POSIX listings count it as hidden.
std::string MakeTempName(unsigned process, unsigned counter, unsigned random);

// True for a name MakeTempName could have made, in any letter case.
bool IsTempName(std::string_view name);

// Deletes the program's temporary files in `folder` (hidden ones included) and returns their
// paths. Run only while the program lock is held: another copy's temporary files are then not
// in the middle of a replacement. A failure is thrown.
std::vector<std::string> RemoveStaleTempFiles(FileSystem& fs, const std::string& folder);

}  // namespace hb
