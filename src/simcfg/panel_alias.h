// The "alias=" line of a panel.cfg: whether a panel borrows another one, and the cleaned name.
#pragma once

#include <string>
#include <string_view>

namespace hb {

// True when the lower-cased panel text holds "alias" followed by any spaces or tabs and "=",
// anywhere, a comment line included.
bool HasAliasKey(std::string_view lowerText);

// The alias value made into a folder name below the Aircraft folder: lower-cased, spaces and
// then leading and trailing "\" or "/" removed, spaces removed again. On POSIX every "\"
// becomes "/", since panel.cfg files are written with Windows separators.
std::string CleanAliasValue(std::string_view value);

}  // namespace hb
