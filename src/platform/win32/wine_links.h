// Links under Wine. Wine shows a Unix link to a folder as a reparse point, but a Unix link to a
// file as the file itself, and it deletes or removes the target of either instead of the link.
// These helpers find such links so the backend can refuse to work through them. A path that
// cannot be resolved for any reason but a missing entry throws FileSystemError(operation,
// shownPath, reason): an entry that might be a link is never taken for none.
#pragma once

#include <string>
#include <string_view>

namespace hb {

bool RunningUnderWine();

// The path the system resolves `path` to, links followed, or empty when `path` is missing.
std::wstring FinalPath(const std::wstring& path, const std::string& operation,
                       const std::string& shownPath);

// Whether `path`, the entry `name` of a folder that resolves to `folderFinal`, resolves
// elsewhere: a link to a file, which Wine does not mark. False when `path` is missing, which a
// link with no target is too.
bool ResolvesElsewhere(const std::wstring& folderFinal, const std::wstring& path,
                       std::wstring_view name, const std::string& operation,
                       const std::string& shownPath);

// The same for a path alone: its parent folder is resolved first.
bool ResolvesElsewhere(const std::wstring& path, const std::string& operation,
                       const std::string& shownPath);

}  // namespace hb
