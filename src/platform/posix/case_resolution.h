// Finding a path on a file system that keeps letter case, the way Windows finds it on one that
// ignores it: each component is the exact name when it exists, otherwise the first name in
// listing order that equals it ignoring letter case (NameCase, in the program's code page), or
// else whose short name, as Wine makes it, it is.
// Paths and names go in as the program spells them and come out as they are on disk
// (posix/name_encoding.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// The disk path with every component that exists spelled as stored. From the first component
// that has no match on, the caller's spelling is kept (in its disk form), so a path to be
// created keeps its new name. Costs one lstat when the path exists as written, and for a new
// name in a folder that exists as written one status of that folder more and a look-up in its
// kept names (posix/kept_folder_names.h). A component that
// cannot be examined, or a folder on the way that cannot be read, is no missing component:
// FileSystemError(operation, path, reason) is thrown.
// `missingAsWritten`: the caller has just found the entry itself missing as written (its lstat
// failed so), which is then not asked again.
std::string ResolveNoCase(const std::string& path, const char* operation,
                          bool missingAsWritten = false);

// The name as stored in the disk folder `folder` that equals the program's `name` ignoring letter
// case and satisfies `accept` (given the disk path of the candidate), first in listing order;
// when none does, the one whose Wine short name (posix/short_name.h) is `name`; nothing when the
// folder has neither or is missing. A folder that cannot be read throws
// FileSystemError(operation, shownPath, reason).
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name,
                                      const std::function<bool(const std::string&)>& accept,
                                      const char* operation, const std::string& shownPath);

// Splits a path into its parent folder ("" for the current directory) and its last component.
// Trailing separators are ignored.
std::pair<std::string, std::string> SplitParent(const std::string& path);

// `folder` and `name` joined with "/"; the current directory ("") gives `name` alone.
std::string JoinChild(const std::string& folder, std::string_view name);

}  // namespace hb
