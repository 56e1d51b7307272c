// ScanFolderTree.
#include "inventory/folder_walk.h"

#include <unordered_set>
#include <vector>

#include "inventory/cfg_readers.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/name_pattern.h"
#include "platform/path.h"

namespace hb {

namespace {

struct IdentityHash {
  std::size_t operator()(const FolderIdentity& id) const {
    return std::hash<std::uint64_t>()(id.device * 0x9E3779B97F4A7C15ULL ^ id.inode);
  }
};

class Walk {
 public:
  Walk(FileSystem& fs, Module1& m, const std::string& pattern, Inventory& inventory,
       Frontend& frontend)
      : fs_(fs), m_(m), pattern_(pattern), inventory_(inventory), frontend_(frontend) {}

  void Scan(std::string& folder);

 private:
  bool FirstVisit(const std::string& folder);

  FileSystem& fs_;
  Module1& m_;
  const std::string& pattern_;
  Inventory& inventory_;
  Frontend& frontend_;
  std::unordered_set<FolderIdentity, IdentityHash> visited_;
  ListedNames names_;
};

bool Walk::FirstVisit(const std::string& folder) {
  try {
    return visited_.insert(fs_.Identity(folder)).second;
  } catch (const FileSystemError&) {
    return false;
  }
}

void Walk::Scan(std::string& folder) {
  if (folder.empty() || folder.back() != kSep) {
    folder += kSep;
  }
  frontend_.Yield();
  std::vector<DirEntry> entries;
  if (FirstVisit(folder)) {
    try {
      // One listing serves both the sub-folders and the files: the plain files of a listing
      // with folders are exactly those of a plain listing, and listing costs most of the walk.
      entries = fs_.List(folder, "*.*", ListFilter::kWithFolders);
    } catch (const FileSystemError&) {
      entries.clear();
    }
  }
  const std::string parent = folder.substr(0, folder.size() - 1);
  names_.Record(parent, entries);
  std::vector<std::string> subFolders;
  for (const DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.attributes & kAttrDirectory) {
      subFolders.push_back(folder + entry.name + kSep);
      continue;
    }
    if (!MatchesNamePattern(entry.name, pattern_)) {
      continue;
    }
    frontend_.SetCurrentItem(RemoveAll(folder, m_.SimFolder));
    const std::string lowerName = ToLower(entry.name);
    if (lowerName == "aircraft.cfg") {
      ReadAircraftCfg(fs_, parent, entry.name, inventory_, frontend_);
    }
    if (lowerName == "panel.cfg") {
      ReadPanelCfg(fs_, m_, parent, entry.name, inventory_, &names_);
    }
  }
  for (std::string& subFolder : subFolders) {
    Scan(subFolder);
  }
  folder.pop_back();
}

}  // namespace

void ScanFolderTree(FileSystem& fs, Module1& m, std::string& folder, const std::string& pattern,
                    Inventory& inventory, Frontend& frontend) {
  Walk(fs, m, pattern, inventory, frontend).Scan(folder);
}

}  // namespace hb
