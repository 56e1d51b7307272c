// ListedNames: the stored names of the sub-folders of large folders the walk has listed, so that
// a path written in another letter case (an alias value is always lower-cased) is spelled as on
// disk without listing a folder of thousands of aircraft once more for every alias.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"

namespace hb {

class ListedNames {
 public:
  // Remembers the sub-folders of `folder` (no trailing separator) when it holds many entries;
  // small folders are cheap for the file system to search itself.
  void Record(const std::string& folder, const std::vector<DirEntry>& entries);

  // `path` with each component below a remembered folder spelled as stored; components that
  // are not known stay as written, for the file system's own lookup.
  std::string Spelled(const std::string& path) const;

 private:
  using Names = std::unordered_map<std::string, std::string>;
  // Lower-cased full path of a sub-folder, and its stored name; empty when two stored names
  // differ only in letter case, which the file system must then settle. Copies share it until
  // one of them records more: a walk hands its names to the threads that read ahead of it, and
  // a hangar's large folders have many.
  std::shared_ptr<Names> names_ = std::make_shared<Names>();
};

}  // namespace hb
