// PrefetchedFileSystem: the file system as the folder walk and its readers see it while they go
// through a branch fetched ahead (fetched_branch.h). Listings, reads and the look-ups that a
// listing of the branch answers come from the branch; everything else, and whatever the branch
// does not hold, goes to the disk. A file rewritten meanwhile is read from the disk again.
#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "inventory/walk/branch_pool.h"
#include "inventory/walk/fetched_branch.h"
#include "platform/file_system.h"

namespace hb {

class PrefetchedFileSystem final : public FileSystem {
 public:
  explicit PrefetchedFileSystem(FileSystem& disk) : disk_(disk) {}

  // The pool whose threads read the disk beside the walk: each change is made while none of
  // them reads.
  void ChangeApartFrom(BranchPool& pool) { pool_ = &pool; }

  // The branch the walk is in, until the next Enter or Leave, which gives it back.
  void Enter(FetchedBranch branch);
  FetchedBranch Leave();
  // From now on what the disk answers to LookUp(path, true) and Exists is kept in the branch,
  // for a walk to be given: a thread that asks ahead of the walk reads through one of these.
  void KeepAnswers() { keepAnswers_ = true; }
  // From now on each folder listed, file read and name looked for on the disk, and the parent
  // folder of each name, is stamped first; so is what a branch entered has stamped.
  void StampWhatIsRead() { stamp_ = true; }
  SeenEntries TakeSeen() { return std::exchange(seen_, {}); }

  // The walk's listing of `folder` (as FetchedBranch spells it): the branch's, or one made now
  // and kept in `made`. Throws the listing's FileSystemError.
  const std::vector<DirEntry>& WalkListing(const std::string& folder, std::vector<DirEntry>& made);

  // What the branch parsed of the aircraft.cfg or panel.cfg at `path`, taken out, as a read
  // takes a file; nothing when the walk is to read the file itself.
  std::optional<std::vector<AircraftEntry>> TakeAircraftRows(const std::string& path);
  std::optional<PanelText> TakePanelText(const std::string& path);

  std::string CurrentDirectory() override { return disk_.CurrentDirectory(); }
  std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                             ListFilter filter) override {
    return disk_.List(folder, pattern, filter);
  }
  std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) override;
  bool Exists(const std::string& path) override;
  std::uint32_t GetAttributes(const std::string& path) override {
    return disk_.GetAttributes(path);
  }
  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void SetAttributesNormal(const std::string& path) override;
  FolderAttributes GetFolderAttributes(const std::string& folder) override {
    return disk_.GetFolderAttributes(folder);
  }
  void SetFolderAttributes(const std::string& folder, const FolderAttributes& attributes) override;
  bool IsLink(const std::string& path) override { return disk_.IsLink(path); }
  FolderIdentity Identity(const std::string& folder) override { return disk_.Identity(folder); }
  void CreateFolder(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  void RemoveFolder(const std::string& path) override;
  void CopyFile(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  std::string WriteReplacement(const std::string& path, const std::string& bytes) override {
    return disk_.WriteReplacement(path, bytes);
  }
  void CommitReplacement(const std::string& temporary, const std::string& path) override;
  bool CanOpenForReading(const std::string& path) noexcept override {
    return disk_.CanOpenForReading(path);
  }
  std::string WhyWineCannotOpen(const std::string& path) override {
    return disk_.WhyWineCannotOpen(path);
  }
  void MoveFile(const std::string& from, const std::string& to) override;
  bool SameVolume(const std::string& a, const std::string& b) override {
    return disk_.SameVolume(a, b);
  }
  FileStatus GetFileStatus(const std::string& path) override { return disk_.GetFileStatus(path); }
  EntryStamp Stamp(const std::string& path) override { return disk_.Stamp(path); }
  std::uint64_t AllocatedSize(const std::string& path) override {
    return disk_.AllocatedSize(path);
  }

 private:
  // The entry `path` names, when the branch listed its folder and the entry in it by that very
  // name and nothing has changed it since; nothing when only the disk can tell (a hidden entry
  // is in no listing).
  const DirEntry* Listed(const std::string& path) const;
  bool HasChanged(const std::string& path) const;
  // The branch's file at `path`, unless it has changed since.
  FetchedFile* Fetched(const std::string& path);
  // Notes that `path` is changed, before the change: from then on the disk is asked about it.
  // The walk itself only rewrites the files whose line ends it repairs.
  void Changed(const std::string& path);
  // Stamps `path` when stamps are kept; with `parent`, its folder too, whose entries tell
  // whether a name is there.
  void Note(const std::string& path, bool parent = false);
  // Runs `change` apart from the pool's reads, where there is a pool.
  void Alone(const std::function<void()>& change);

  FileSystem& disk_;
  FetchedBranch branch_;
  BranchPool* pool_ = nullptr;
  bool keepAnswers_ = false;
  bool stamp_ = false;
  SeenEntries seen_;
  std::unordered_set<std::string> changed_;  // PathKey text of entries changed during the walk
};

}  // namespace hb
