// ScanFolderTree. Each folder of the Aircraft folder, with its tree, is a branch that a pool of
// threads fetches ahead of the walk (branch_pool.h); the walk itself runs on the caller's
// thread, in the order it always had, and is the only one to add rows, to call the frontend
// and to write a repair, so what it builds does not depend on how many threads fetched.
#include "inventory/walk/folder_walk.h"

#include <span>
#include <vector>

#include "app/working_folders.h"
#include "inventory/cfg_readers.h"
#include "inventory/sound_cfg_reader.h"
#include "inventory/walk/branch_pool.h"
#include "inventory/walk/prefetched_file_system.h"
#include "inventory/walk/visited_folders.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/name_pattern.h"
#include "platform/path.h"
#include "platform/worker_threads.h"

namespace hb {

namespace {

class Walk {
 public:
  Walk(FileSystem& disk, const ProgramFolders& folders, const std::string& root,
       const std::string& pattern, Inventory& inventory, Frontend& frontend)
      : fs_(disk),
        folders_(folders),
        pattern_(pattern),
        inventory_(inventory),
        frontend_(frontend),
        visited_(fs_),
        relations_(fs_),
        sounds_(fs_, folders, inventory, &names_),
        pool_(disk, root, pattern, disk.ConcurrentReads() ? WorkerThreadCount() - 1 : 0) {
    fs_.ChangeApartFrom(pool_);
    if (inventory.KeepsSources()) {
      fs_.StampWhatIsRead();
      pool_.StampWhatIsRead();
    }
    if (!folders.AppFolder.empty()) {
      working_ = {JoinPath(folders.AppFolder, kTempFolderName),
                  JoinPath(folders.AppFolder, kUnusedGaugesFolderName)};
    }
  }

  // What the walk was built from, once it is over.
  std::vector<SeenEntry> TakeSeen() { return fs_.TakeSeen(); }

  // `folder` ends with a separator; `top` for the folder the walk starts from.
  void Scan(const std::string& folder, bool throughLink, bool top);

 private:
  bool FirstVisit(const std::string& folder, bool throughLink);
  // Whether the sub-folder `entry` of `folder` is one of the program's working folders.
  bool IsWorkingFolder(const std::string& folder, const DirEntry& entry, bool throughLink);
  void NoteUnlisted(const std::string& folder, const FileSystemError& error);
  // `parent` is `folder` without its separator.
  void ReadFiles(const std::string& folder, const std::string& parent,
                 const std::vector<DirEntry>& entries);

  PrefetchedFileSystem fs_;
  const ProgramFolders& folders_;
  const std::string& pattern_;
  Inventory& inventory_;
  Frontend& frontend_;
  VisitedFolders visited_;
  FolderRelations relations_;
  std::vector<std::string> working_;  // Temp_Path and Unused Gauges
  ListedNames names_;
  SoundCfgReader sounds_;
  BranchPool pool_;
};

bool Walk::FirstVisit(const std::string& folder, bool throughLink) {
  try {
    return visited_.FirstVisit(folder, throughLink);
  } catch (const FileSystemError& error) {
    NoteUnlisted(folder, error);
    return false;
  }
}

// The working folders lie in the hangar when the program was started from a folder in it; their
// backups hold aircraft.cfg and panel.cfg files that belong to no aircraft, and must not be
// listed as live. Only a folder with a working folder's name, or one reached through a link
// (which may be one under any name), is asked what it is. A folder that cannot tell is not
// entered, and is noted as not read.
bool Walk::IsWorkingFolder(const std::string& folder, const DirEntry& entry, bool throughLink) {
  const std::string path = folder + entry.name;
  for (const std::string& working : working_) {
    if (!throughLink && !entry.isLink &&
        !EqualsNoCase(entry.name, working.substr(working.rfind(kSep) + 1))) {
      continue;
    }
    try {
      if (relations_.Same(path, working)) {
        return true;
      }
    } catch (const FileSystemError& error) {
      inventory_.AddUnreadable(path, error.reason());
      return true;
    }
  }
  return false;
}

void Walk::NoteUnlisted(const std::string& folder, const FileSystemError& error) {
  inventory_.AddUnreadable(folder.substr(0, folder.size() - 1), error.reason());
}

void Walk::ReadFiles(const std::string& folder, const std::string& parent,
                     const std::vector<DirEntry>& entries) {
  std::string item;
  for (const DirEntry& entry : entries) {
    if ((entry.attributes & kAttrDirectory) || !MatchesNamePattern(entry.name, pattern_)) {
      continue;
    }
    if (item.empty()) {
      item = RemoveAll(folder, folders_.SimFolder);
    }
    frontend_.SetCurrentItem(item);
    if (EqualsNoCase(entry.name, "aircraft.cfg")) {
      const std::size_t firstRow = inventory_.AircraftCount();
      if (auto rows = fs_.TakeAircraftRows(JoinPath(parent, entry.name))) {
        AddAircraftRows(std::move(*rows), inventory_, frontend_);
      } else {
        ReadAircraftCfg(fs_, parent, entry.name, inventory_, frontend_);
      }
      sounds_.ReadNamedBy(parent, std::span(inventory_.AircraftTable()).subspan(firstRow));
    }
    if (EqualsNoCase(entry.name, "panel.cfg")) {
      const std::optional<PanelText> parsed = fs_.TakePanelText(JoinPath(parent, entry.name));
      ReadPanelCfg(fs_, folders_, parent, entry.name, inventory_, &names_,
                   parsed ? &*parsed : nullptr);
    }
  }
}

void Walk::Scan(const std::string& folder, bool throughLink, bool top) {
  frontend_.Yield();
  std::vector<DirEntry> made;
  const std::vector<DirEntry>* entries = &made;
  if (FirstVisit(folder, throughLink)) {
    try {
      // One listing serves both the sub-folders and the files: the plain files of a listing
      // with folders are exactly those of a plain listing, and listing costs most of the walk.
      entries = &fs_.WalkListing(folder, made);
    } catch (const FileSystemError& error) {
      // What the folder holds is unknown: a panel in it may name any gauge.
      NoteUnlisted(folder, error);
      entries = &made;
      made.clear();
    }
  }
  const std::string parent = folder.substr(0, folder.size() - 1);
  names_.Record(parent, *entries);
  std::vector<BranchRoot> subFolders;
  for (const DirEntry& entry : *entries) {
    if ((entry.attributes & kAttrDirectory) && entry.name != "." && entry.name != ".." &&
        !IsWorkingFolder(folder, entry, throughLink)) {
      subFolders.push_back({folder + entry.name + kSep, throughLink || entry.isLink});
    }
  }
  if (top) {
    pool_.Start(subFolders, &folders_, names_);
  }
  ReadFiles(folder, parent, *entries);
  for (std::size_t i = 0; i < subFolders.size(); ++i) {
    if (top) {
      fs_.Enter(pool_.Take(i));
    }
    Scan(subFolders[i].folder, subFolders[i].throughLink, false);
    if (top) {
      pool_.Discard(fs_.Leave());
    }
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
  const std::string root = WalkedFolder(folders.AircraftFolder);
  Walk walk(fs, folders, root, pattern, inventory, frontend);
  walk.Scan(root, false, true);
  if (inventory.KeepsSources()) {
    inventory.AddSources(walk.TakeSeen());
  }
}

}  // namespace hb
