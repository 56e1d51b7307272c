// PrefetchedFileSystem.
#include "inventory/walk/prefetched_file_system.h"

#include <utility>

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

void PrefetchedFileSystem::Enter(FetchedBranch branch) {
  branch_ = std::move(branch);
}

void PrefetchedFileSystem::Leave() {
  branch_ = {};
}

const std::vector<DirEntry>& PrefetchedFileSystem::WalkListing(const std::string& folder,
                                                               std::vector<DirEntry>& made) {
  const auto it = branch_.listings.find(folder);
  if (it == branch_.listings.end()) {
    made = disk_.List(folder, "*.*", ListFilter::kWalk);
    return made;
  }
  if (it->second.error) {
    throw *it->second.error;
  }
  return it->second.entries;
}

bool PrefetchedFileSystem::HasChanged(const std::string& path) const {
  return !changed_.empty() && changed_.count(PathKey(path).text()) != 0;
}

const DirEntry* PrefetchedFileSystem::Listed(const std::string& path) const {
  if (branch_.listings.empty() || HasChanged(path)) {
    return nullptr;
  }
  const std::size_t sep = path.rfind(kSep);
  if (sep == std::string::npos || sep + 1 == path.size()) {
    return nullptr;
  }
  const auto it = branch_.listings.find(std::string_view(path).substr(0, sep + 1));
  if (it == branch_.listings.end() || it->second.error) {
    return nullptr;
  }
  const std::string_view name = std::string_view(path).substr(sep + 1);
  for (const DirEntry& entry : it->second.entries) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

std::optional<std::string> PrefetchedFileSystem::LookUp(const std::string& path,
                                                        bool foldersIncluded) {
  // An entry that exists by the very name asked for is its own stored name.
  if (const DirEntry* entry = Listed(path)) {
    if (foldersIncluded || !(entry->attributes & kAttrDirectory)) {
      return entry->name;
    }
  }
  return disk_.LookUp(path, foldersIncluded);
}

bool PrefetchedFileSystem::Exists(const std::string& path) {
  return Listed(path) != nullptr || disk_.Exists(path);
}

std::string PrefetchedFileSystem::ReadFile(const std::string& path) {
  const auto it = branch_.files.find(path);
  if (it == branch_.files.end() || HasChanged(path)) {
    return disk_.ReadFile(path);
  }
  // Taken out: a second read of the file asks the disk, as it would have.
  FetchedFile file = std::move(it->second);
  branch_.files.erase(it);
  if (file.error) {
    throw *file.error;
  }
  return std::move(file.bytes);
}

void PrefetchedFileSystem::Changed(const std::string& path) {
  changed_.insert(PathKey(path).text());
}

void PrefetchedFileSystem::Alone(const std::function<void()>& change) {
  if (pool_ != nullptr) {
    pool_->WhileNoneFetches(change);
  } else {
    change();
  }
}

void PrefetchedFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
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
  Changed(to);
  Alone([&] { disk_.CopyFile(from, to); });
}

void PrefetchedFileSystem::MoveFile(const std::string& from, const std::string& to) {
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
  Changed(path);
  Alone([&] { disk_.CommitReplacement(temporary, path); });
}

}  // namespace hb
