// ScanFolderTree.
#include "inventory/folder_walk.h"

#include <span>
#include <unordered_set>
#include <vector>

#include "inventory/cfg_readers.h"
#include "inventory/sound_cfg_reader.h"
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
  Walk(FileSystem& fs, const ProgramFolders& folders, const std::string& pattern,
       Inventory& inventory, Frontend& frontend)
      : fs_(fs),
        folders_(folders),
        pattern_(pattern),
        inventory_(inventory),
        frontend_(frontend),
        sounds_(fs, folders, inventory, &names_) {}

  // `folder` ends with a separator.
  void Scan(const std::string& folder, bool throughLink);

 private:
  bool FirstVisit(const std::string& folder, bool throughLink);
  void NoteUnlisted(const std::string& folder, const FileSystemError& error);

  FileSystem& fs_;
  const ProgramFolders& folders_;
  const std::string& pattern_;
  Inventory& inventory_;
  Frontend& frontend_;
  // Without links a tree reaches each real folder once, so identities are only needed once a
  // link has been met; until then the visited folders are just remembered by path.
  bool linkMet_ = false;
  std::vector<std::string> visitedPaths_;
  std::unordered_set<FolderIdentity, IdentityHash> visited_;
  ListedNames names_;
  SoundCfgReader sounds_;
};

bool Walk::FirstVisit(const std::string& folder, bool throughLink) {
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
  try {
    return visited_.insert(fs_.Identity(folder)).second;
  } catch (const FileSystemError& error) {
    NoteUnlisted(folder, error);
    return false;
  }
}

void Walk::NoteUnlisted(const std::string& folder, const FileSystemError& error) {
  inventory_.AddUnreadable(folder.substr(0, folder.size() - 1), error.reason());
}

void Walk::Scan(const std::string& folder, bool throughLink) {
  frontend_.Yield();
  std::vector<DirEntry> entries;
  if (FirstVisit(folder, throughLink)) {
    try {
      // One listing serves both the sub-folders and the files: the plain files of a listing
      // with folders are exactly those of a plain listing, and listing costs most of the walk.
      entries = fs_.List(folder, "*.*", ListFilter::kWithFolders);
    } catch (const FileSystemError& error) {
      // What the folder holds is unknown: a panel in it may name any gauge.
      NoteUnlisted(folder, error);
      entries.clear();
    }
  }
  const std::string parent = folder.substr(0, folder.size() - 1);
  names_.Record(parent, entries);
  std::vector<std::pair<std::string, bool>> subFolders;
  for (const DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.attributes & kAttrDirectory) {
      subFolders.emplace_back(folder + entry.name + kSep, throughLink || entry.isLink);
      continue;
    }
    if (!MatchesNamePattern(entry.name, pattern_)) {
      continue;
    }
    frontend_.SetCurrentItem(RemoveAll(folder, folders_.SimFolder));
    const std::string lowerName = ToLower(entry.name);
    if (lowerName == "aircraft.cfg") {
      const std::size_t firstRow = inventory_.AircraftCount();
      ReadAircraftCfg(fs_, parent, entry.name, inventory_, frontend_);
      sounds_.ReadNamedBy(parent, std::span(inventory_.AircraftTable()).subspan(firstRow));
    }
    if (lowerName == "panel.cfg") {
      ReadPanelCfg(fs_, folders_, parent, entry.name, inventory_, &names_);
    }
  }
  for (const auto& [subFolder, linked] : subFolders) {
    Scan(subFolder, linked);
  }
}

}  // namespace

std::string WalkedFolder(std::string folder) {
  if (folder.empty() || folder.back() != kSep) {
    folder += kSep;
  }
  return folder;
}

void ScanFolderTree(FileSystem& fs, const ProgramFolders& folders, const std::string& pattern,
                    Inventory& inventory, Frontend& frontend) {
  Walk(fs, folders, pattern, inventory, frontend).Scan(WalkedFolder(folders.AircraftFolder), false);
}

}  // namespace hb
