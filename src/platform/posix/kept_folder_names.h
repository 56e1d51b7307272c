// The names of the folders in which this process looked for a name ignoring letter case, kept
// from one look-up to the next while the folder's status shows that only this process changed
// it: a backup folder that receives N files is then listed once, not N times.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hb {

// What FindNoCase (posix/case_resolution.h) finds for `name` in the disk folder `folder` ("" for
// the current one) with no condition on the candidate, from the folder's names as last listed
// or noted. The folder is listed again when its identity or its time of last change or status
// change differs from what was seen after the last listing or noted change. Nothing when the
// folder is missing, or no folder, which `folderMissing`, when given, is then set to tell.
// Throws FileSystemError(operation, shownPath, reason) when the folder cannot be examined or
// read.
std::optional<std::string> FindNoCaseKept(const std::string& folder, std::string_view name,
                                          const char* operation, const std::string& shownPath,
                                          bool* folderMissing = nullptr);

// Tells the kept names of the folder of the disk path `path` that this process has just made
// the entry (NoteEntryAdded) or taken it away (NoteEntryRemoved). The names are updated only
// when this thread's last FindNoCaseKept looked in that folder, the look-up the change was
// resolved by; otherwise, or when the folder cannot be examined, they are dropped and the next
// look-up lists the folder again. Never throws.
void NoteEntryAdded(const std::string& path) noexcept;
void NoteEntryRemoved(const std::string& path) noexcept;

}  // namespace hb
