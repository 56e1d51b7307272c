// PrefetchedFileSystem.
#include "inventory/walk/prefetched_file_system.h"

#include <utility>

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

// Moves the branch's stamps into seen_, where they outlive the branch until TakeSeen. The branch's
// own are emptied either way, so Leave does not hand them out a second time.
void PrefetchedFileSystem::Enter(FetchedBranch branch) {
  branch_ = std::move(branch);
  if (stamp_) {
    seen_.Append(branch_.seen, 0, branch_.seen.size());
  }
  branch_.seen = {};
}

void PrefetchedFileSystem::Note(const std::string& path, bool parent) {
  if (!stamp_) {
    return;
  }
  seen_.Add(path, StampOrUnknown(disk_, path));
  const std::size_t sep = path.rfind(kSep);
  // A separator at position 0 leaves no folder name before it, so no parent is stamped then.
  if (parent && sep != std::string::npos && sep > 0) {
    const std::string folder = path.substr(0, sep);
    seen_.Add(folder, StampOrUnknown(disk_, folder));
  }
}

FetchedBranch PrefetchedFileSystem::Leave() {
  // An empty branch stays behind, so until the next Enter every question falls through to the
  // disk.
  return std::exchange(branch_, {});
}

const std::vector<DirEntry>& PrefetchedFileSystem::WalkListing(const std::string& folder,
                                                               std::vector<DirEntry>& made) {
  // The result refers either into branch_ or to `made`, so it holds only until the next Enter or
  // Leave, or until `made` is reused.
  const auto it = branch_.listings.find(folder);
  if (it == branch_.listings.end()) {
    if (!stamp_) {
      made = disk_.List(folder, "*.*", ListFilter::kWalk);
      return made;
    }
    // `folder` ends in a separator; stamps are filed under the path without it, the form Note also
    // uses for a parent folder.
    const std::string parent = folder.substr(0, folder.size() - 1);
    EntryStamp stamp;
    try {
      made = disk_.ListStamped(folder, "*.*", ListFilter::kWalk, stamp);
    } catch (const FileSystemError&) {
      // A failed listing is stamped too, so that seen_ also covers folders that could not be read.
      Note(parent);
      throw;
    }
    seen_.Add(parent, stamp, true, ListingDigest(made));
    return made;
  }
  // An error met while fetching ahead is kept and thrown here, where the walk would have met it by
  // listing the folder itself.
  if (it->second.error) {
    throw *it->second.error;
  }
  return it->second.entries;
}

bool PrefetchedFileSystem::HasChanged(const std::string& path) const {
  // While nothing has been changed, the first test spares making a PathKey for each question.
  return !changed_.empty() && changed_.count(PathKey(path).text()) != 0;
}

const DirEntry* PrefetchedFileSystem::Listed(const std::string& path) const {
  return HasChanged(path) ? nullptr : ListedEntry(branch_, path);
}

std::optional<std::string> PrefetchedFileSystem::LookUp(const std::string& path,
                                                        bool foldersIncluded) {
  // An entry that exists by the very name asked for is its own stored name.
  if (const DirEntry* entry = Listed(path)) {
    // A folder found when only files are wanted settles nothing here, and the question goes on to
    // the disk.
    if (foldersIncluded || !(entry->attributes & kAttrDirectory)) {
      return entry->name;
    }
  }
  // Only answers that include folders are kept, so a question about files alone must not be
  // answered from them. A kept answer may also be that the name is missing.
  if (foldersIncluded && !HasChanged(path)) {
    if (const auto it = branch_.folderLookUps.find(path); it != branch_.folderLookUps.end()) {
      return it->second;
    }
  }
  // Stamped before the disk is asked: a change falling between the two leaves an older stamp
  // beside the newer answer, which a later comparison can notice, whereas the other order would
  // hide it.
  Note(path, true);
  std::optional<std::string> stored = disk_.LookUp(path, foldersIncluded);
  if (keepAnswers_ && foldersIncluded) {
    branch_.folderLookUps.emplace(path, stored);
  }
  return stored;
}

bool PrefetchedFileSystem::Exists(const std::string& path) {
  if (Listed(path) != nullptr) {
    return true;
  }
  if (!HasChanged(path)) {
    if (const auto it = branch_.existing.find(path); it != branch_.existing.end()) {
      return it->second;
    }
  }
  Note(path, true);
  const bool exists = disk_.Exists(path);
  if (keepAnswers_) {
    branch_.existing.emplace(path, exists);
  }
  return exists;
}

// The pointer leads into branch_.files and is good only until that entry is erased or the branch
// is replaced.
FetchedFile* PrefetchedFileSystem::Fetched(const std::string& path) {
  const auto it = branch_.files.find(path);
  if (it == branch_.files.end() || HasChanged(path)) {
    return nullptr;
  }
  return &it->second;
}

std::optional<std::vector<AircraftEntry>> PrefetchedFileSystem::TakeAircraftRows(
    const std::string& path) {
  FetchedFile* file = Fetched(path);
  // The entry stays in place when it holds no rows, so a ReadFile that follows still finds its
  // bytes or its error.
  if (file == nullptr || !file->rows) {
    return std::nullopt;
  }
  // Moved out before the erase, which destroys what `file` points to.
  std::optional<std::vector<AircraftEntry>> rows = std::move(file->rows);
  branch_.files.erase(path);
  return rows;
}

std::optional<PanelText> PrefetchedFileSystem::TakePanelText(const std::string& path) {
  FetchedFile* file = Fetched(path);
  if (file == nullptr || !file->panel) {
    return std::nullopt;
  }
  std::optional<PanelText> panel = std::move(file->panel);
  branch_.files.erase(path);
  return panel;
}

std::string PrefetchedFileSystem::ReadFile(const std::string& path) {
  const auto it = branch_.files.find(path);
  // A parsed file keeps no bytes: one read for another reason (a panel lending to another)
  // asks the disk.
  if (it == branch_.files.end() || HasChanged(path) || it->second.Parsed()) {
    if (!stamp_) {
      return disk_.ReadFile(path);
    }
    EntryStamp stamp;
    std::string bytes;
    try {
      bytes = disk_.ReadFileStamped(path, stamp);
    } catch (const FileSystemError&) {
      // The stamp of a failed read is not relied on; the path is stamped afresh before the error
      // goes on to the caller.
      Note(path);
      throw;
    }
    seen_.Add(path, stamp);
    return bytes;
  }
  // Taken out: a second read of the file asks the disk, as it would have.
  FetchedFile file = std::move(it->second);
  branch_.files.erase(it);
  // The entry is already gone by now, so a kept error is thrown once and a second attempt tries
  // the disk.
  if (file.error) {
    throw *file.error;
  }
  return std::move(file.bytes);
}

void PrefetchedFileSystem::Changed(const std::string& path) {
  // Marks are never removed, not even by Enter or Leave, so a branch entered later cannot bring
  // back an answer about a changed path.
  changed_.insert(PathKey(path).text());
}

// The callers' lambdas hold their arguments by reference, so `change` has to be run before this
// returns.
void PrefetchedFileSystem::Alone(const std::function<void()>& change) {
  if (pool_ != nullptr) {
    pool_->WhileNoneFetches(change);
  } else {
    change();
  }
}

void PrefetchedFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  // Marked first, here and in the changes below, so that a change that throws half-way still sends
  // later questions to the disk.
  Changed(path);
  Alone([&] { disk_.SetAttributes(path, attributes); });
}

void PrefetchedFileSystem::SetAttributesNormal(const std::string& path) {
  Changed(path);
  Alone([&] { disk_.SetAttributesNormal(path); });
}

void PrefetchedFileSystem::SetFolderAttributes(const std::string& folder,
                                               const FolderAttributes& attributes) {
  Changed(folder);
  Alone([&] { disk_.SetFolderAttributes(folder, attributes); });
}

void PrefetchedFileSystem::CreateFolder(const std::string& path) {
  Changed(path);
  Alone([&] { disk_.CreateFolder(path); });
}

void PrefetchedFileSystem::CreateFolders(const std::string& path) {
  Changed(path);
  Alone([&] { disk_.CreateFolders(path); });
}

void PrefetchedFileSystem::RemoveFolder(const std::string& path) {
  Changed(path);
  Alone([&] { disk_.RemoveFolder(path); });
}

void PrefetchedFileSystem::CopyFile(const std::string& from, const std::string& to) {
  // The source is only read, so what the branch holds of it stays good.
  Changed(to);
  Alone([&] { disk_.CopyFile(from, to); });
}

void PrefetchedFileSystem::MoveFile(const std::string& from, const std::string& to) {
  // Both names get a new answer: the old one goes and the new one appears.
  Changed(from);
  Changed(to);
  Alone([&] { disk_.MoveFile(from, to); });
}

void PrefetchedFileSystem::DeleteFile(const std::string& path) {
  Changed(path);
  Alone([&] { disk_.DeleteFile(path); });
}

void PrefetchedFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  Changed(path);
  Alone([&] { disk_.WriteFileAtomic(path, bytes); });
}

void PrefetchedFileSystem::CommitReplacement(const std::string& temporary,
                                             const std::string& path) {
  // The file at `path` gets its new bytes here, so the mark is made at this step; WriteReplacement
  // makes none.
  Changed(path);
  Alone([&] { disk_.CommitReplacement(temporary, path); });
}

}  // namespace hb
