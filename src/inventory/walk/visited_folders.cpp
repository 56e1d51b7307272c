// VisitedFolders.
#include "inventory/walk/visited_folders.h"

#include "platform/file_system_error.h"

namespace hb {

bool VisitedFolders::FirstVisit(const std::string& folder, bool throughLink) {
  if (!linkMet_) {
    if (!throughLink) {
      visitedPaths_.push_back(folder);
      return true;
    }
    linkMet_ = true;
    for (const std::string& path : visitedPaths_) {
      try {
        visited_.insert(fs_.Identity(path));
      } catch (const FileSystemError&) {
      }
    }
    visitedPaths_.clear();
    visitedPaths_.shrink_to_fit();
  }
  return visited_.insert(fs_.Identity(folder)).second;
}

}  // namespace hb
