// ScanFolderTree. Each folder of the Aircraft folder, with its tree, is a branch that a pool of
// threads fetches ahead of the walk (branch_pool.h); the walk itself runs on the caller's
// thread, in the order it always had, and is the only one to add rows, to call the frontend
// and to write a repair, so what it builds does not depend on how many threads fetched.
#include "inventory/walk/folder_walk.h"

#include <optional>
#include <span>
#include <unordered_map>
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
  SeenEntries TakeSeen() { return fs_.TakeSeen(); }

  // From now on each branch of `earlier` not marked in `reread` is taken over from it when the
  // walk gets there, rather than walked.
  void TakeOverFrom(Inventory& earlier, const std::vector<bool>& reread);
  // The branches of the earlier build taken over, by their place in it.
  const std::vector<bool>& TakenOver() const { return takenOver_; }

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
  // The branch of the earlier build the branch at `folder` is taken over from, if it is.
  std::optional<std::size_t> TakenOverAs(const std::string& folder) const;
  void TakeOver(std::size_t branch);
  // A branch's rows are all in: its sources too, where they are kept.
  void EndBranch(const std::string& folder);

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
  Inventory* earlier_ = nullptr;
  const std::vector<bool>* reread_ = nullptr;
  std::unordered_map<std::string, std::size_t> earlierBranches_;  // by folder
  std::vector<bool> takenOver_;
};

void Walk::TakeOverFrom(Inventory& earlier, const std::vector<bool>& reread) {
  earlier_ = &earlier;
  reread_ = &reread;
  takenOver_.assign(earlier.Branches().size(), false);
  for (std::size_t i = 0; i < earlier.Branches().size(); ++i) {
    earlierBranches_.emplace(earlier.Branches()[i].folder, i);
  }
}

std::optional<std::size_t> Walk::TakenOverAs(const std::string& folder) const {
  if (earlier_ == nullptr) {
    return std::nullopt;
  }
  const auto it = earlierBranches_.find(folder);
  // The first branch holds the Aircraft folder's own files, which the walk reads again.
  if (it == earlierBranches_.end() || it->second == 0 || (*reread_)[it->second]) {
    return std::nullopt;
  }
  return it->second;
}

void Walk::TakeOver(std::size_t branch) {
  frontend_.Yield();
  const std::size_t firstRow = inventory_.AircraftCount();
  const std::size_t firstBorrowing = inventory_.SoundBorrowings().size();
  const std::size_t firstLine = inventory_.AppendBranchOf(*earlier_, branch);
  // What the walk would have met in it, so that the branches after it meet the same.
  sounds_.MetBefore(inventory_, firstRow, firstBorrowing);
  for (std::size_t line = firstLine; line < inventory_.ListRows().size(); ++line) {
    frontend_.AppendTitle(inventory_.ListedTitle(line));
  }
  takenOver_[branch] = true;
}

void Walk::EndBranch(const std::string& folder) {
  if (inventory_.KeepsSources()) {
    inventory_.AddSources(fs_.TakeSeen());
    inventory_.EndBranch(folder);
  }
}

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
    if (throughLink || entry.isLink) {
      inventory_.NoteLinkMet();
    }
    if ((entry.attributes & kAttrDirectory) && entry.name != "." && entry.name != ".." &&
        !IsWorkingFolder(folder, entry, throughLink)) {
      subFolders.push_back({folder + entry.name + kSep, throughLink || entry.isLink});
    }
  }
  // For each sub-folder of the top, the earlier branch it is taken over from, if any.
  std::vector<std::optional<std::size_t>> takeOver;
  if (top) {
    std::vector<BranchRoot> walked;
    for (const BranchRoot& sub : subFolders) {
      takeOver.push_back(TakenOverAs(sub.folder));
      if (!takeOver.back()) {
        walked.push_back(sub);
      }
    }
    pool_.Start(std::move(walked), &folders_, names_);
  }
  ReadFiles(folder, parent, *entries);
  if (top) {
    EndBranch(folder);
  }
  std::size_t fetched = 0;
  for (std::size_t i = 0; i < subFolders.size(); ++i) {
    if (top && takeOver[i]) {
      TakeOver(*takeOver[i]);
      continue;
    }
    if (top) {
      fs_.Enter(pool_.Take(fetched++));
    }
    Scan(subFolders[i].folder, subFolders[i].throughLink, false);
    if (top) {
      pool_.Discard(fs_.Leave());
      EndBranch(subFolders[i].folder);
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

std::vector<bool> RescanFolderTree(FileSystem& fs, const ProgramFolders& folders,
                                   const std::string& pattern, Inventory& earlier,
                                   const std::vector<bool>& reread, Inventory& inventory,
                                   Frontend& frontend) {
  const std::string root = WalkedFolder(folders.AircraftFolder);
  Walk walk(fs, folders, root, pattern, inventory, frontend);
  walk.TakeOverFrom(earlier, reread);
  walk.Scan(root, false, true);
  if (inventory.KeepsSources()) {
    inventory.AddSources(walk.TakeSeen());
  }
  return walk.TakenOver();
}

}  // namespace hb
