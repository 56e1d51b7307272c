// PrefetchedFileSystem: the file system as the folder walk and its readers see it while they go
// through a branch fetched ahead (fetched_branch.h). Listings, reads and the look-ups that a
// listing of the branch answers come from the branch; everything else, and whatever the branch
// does not hold, goes to the disk. A file rewritten meanwhile is read from the disk again.
#pragma once

#include <string>
#include <unordered_set>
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

  // The branch the walk is in, until the next Enter or Leave.
  void Enter(FetchedBranch branch);
  void Leave();

  // The walk's listing of `folder` (as FetchedBranch spells it): the branch's, or one made now
  // and kept in `made`. Throws the listing's FileSystemError.
  const std::vector<DirEntry>& WalkListing(const std::string& folder, std::vector<DirEntry>& made);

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
  void MoveFile(const std::string& from, const std::string& to) override;
  bool SameVolume(const std::string& a, const std::string& b) override {
    return disk_.SameVolume(a, b);
  }
  FileStatus GetFileStatus(const std::string& path) override { return disk_.GetFileStatus(path); }
  std::uint64_t AllocatedSize(const std::string& path) override {
    return disk_.AllocatedSize(path);
  }

 private:
  // The entry `path` names, when the branch listed its folder and the entry in it by that very
  // name and nothing has changed it since; nothing when only the disk can tell (a hidden entry
  // is in no listing).
  const DirEntry* Listed(const std::string& path) const;
  bool HasChanged(const std::string& path) const;
  // Notes that `path` is changed, before the change: from then on the disk is asked about it.
  // The walk itself only rewrites the files whose line ends it repairs.
  void Changed(const std::string& path);
  // Runs `change` apart from the pool's reads, where there is a pool.
  void Alone(const std::function<void()>& change);

  FileSystem& disk_;
  FetchedBranch branch_;
  BranchPool* pool_ = nullptr;
  std::unordered_set<std::string> changed_;  // PathKey text of entries changed during the walk
};

}  // namespace hb
