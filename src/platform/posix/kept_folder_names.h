// The names of the folders in which this process looked for a name ignoring letter case, kept
// from one look-up to the next while the folder's status shows that only this process changed
// it: a backup folder that receives N files is then listed once, not N times.
#pragma once

#include <cstdint>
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

// One change this process makes to the entry at the disk path `path`, from construction to
// destruction, with Added or Removed called once it is made. While changes of this process are
// under way in a folder, its kept names are used without a look at its status, which those
// changes alter; the last one to end reads the status again. A folder another program changed
// before the change began is listed again at its next look-up. Never throws.
class OwnFolderChange {
 public:
  explicit OwnFolderChange(const std::string& path);
  ~OwnFolderChange();
  OwnFolderChange(const OwnFolderChange&) = delete;
  OwnFolderChange& operator=(const OwnFolderChange&) = delete;

  void Added() { added_ = true; }
  void Removed() { removed_ = true; }

 private:
  std::string folder_;
  std::string name_;
  std::uint64_t generation_ = 0;  // 0: the folder's names are not kept
  bool added_ = false;
  bool removed_ = false;
};

}  // namespace hb
