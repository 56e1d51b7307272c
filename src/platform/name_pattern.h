// Name patterns and listing order shared by the file-system backends: the "*" and "?" wildcards
// matched without regard to letter case, and the order in which NTFS returns a folder's names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace hb {

// "*" matches any run of characters, dots included; "?" matches one character; letter case is
// ignored as NameCase ignores it in the program's code page. A trailing ".*" may also match
// nothing, which is why "*.*" matches every name, with or without a dot, and "readme.*" matches
// "README".
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

// NTFS order in the program's code page (NameCase::Less).
bool NtfsNameLess(std::string_view a, std::string_view b);

// Sorts a listing in NTFS order with "." and ".." first.
void SortLikeNtfs(std::vector<DirEntry>& entries);

}  // namespace hb
