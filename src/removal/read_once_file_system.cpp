// ReadOnceFileSystem: each query's answer kept by its arguments, and the allocated size of each
// entry a listing told; a failure is not kept, so it is met again as the disk gives it.
#include "removal/read_once_file_system.h"

#include "platform/path.h"

namespace hb {

namespace {

// Answers repeated queries from memory and passes changes on to the disk. Most queries go through
// Kept, which looks in the map for that query and asks the disk only when the key is absent.
// Answers are handed out as copies, so a caller's result outlives a later Forget. List also fills
// the map AllocatedSize reads, so listing a folder first can save later size queries. Keys are the
// arguments as spelt, so two spellings of one path are asked about separately.
template <typename Map, typename Key, typename Ask>
typename Map::mapped_type Kept(Map& map, const Key& key, const Ask& ask) {
  if (const auto it = map.find(key); it != map.end()) {
    return it->second;
  }
  return map.emplace(key, ask()).first->second;
}

}  // namespace

// Every store has to be emptied here: a newly added one left out would go on giving answers from
// before a change.
void ReadOnceFileSystem::Forget() {
  currentDirectory_.reset();
  listings_.clear();
  lookUps_.clear();
  exists_.clear();
  attributes_.clear();
  links_.clear();
  identities_.clear();
  statuses_.clear();
  allocated_.clear();
  files_.clear();
}

std::string ReadOnceFileSystem::CurrentDirectory() {
  // The optional tells "not asked yet" from any text the disk may give.
  if (!currentDirectory_) {
    currentDirectory_ = disk_.CurrentDirectory();
  }
  return *currentDirectory_;
}

std::vector<DirEntry> ReadOnceFileSystem::List(const std::string& folder,
                                               const std::string& pattern, ListFilter filter) {
  // Pattern and filter belong to the key, since the same folder lists differently under another of
  // either.
  const auto key = std::make_tuple(folder, pattern, filter);
  if (const auto it = listings_.find(key); it != listings_.end()) {
    return it->second;
  }
  std::vector<DirEntry> entries = disk_.List(folder, pattern, filter);
  // The sizes the listing told spare a query of each file when the space it frees is added up.
  for (const DirEntry& entry : entries) {
    // An entry listed without a size is left out, so AllocatedSize still asks the disk for it
    // instead of taking a missing figure for zero.
    if (entry.allocated) {
      // A figure already kept stays, as emplace does not overwrite.
      allocated_.emplace(JoinPath(folder, entry.name), *entry.allocated);
    }
  }
  // Moves the entries away, so the sizes must have been taken from them before this.
  return listings_.emplace(key, std::move(entries)).first->second;
}

std::optional<std::string> ReadOnceFileSystem::LookUp(const std::string& path,
                                                      bool foldersIncluded) {
  // A look-up that found nothing is an answer too and is kept as an empty optional. The flag is in
  // the key because a folder's name may be found with it and not without.
  return Kept(lookUps_, std::make_pair(path, foldersIncluded),
              [&] { return disk_.LookUp(path, foldersIncluded); });
}

bool ReadOnceFileSystem::Exists(const std::string& path) {
  return Kept(exists_, path, [&] { return disk_.Exists(path); });
}

std::uint32_t ReadOnceFileSystem::GetAttributes(const std::string& path) {
  return Kept(attributes_, path, [&] { return disk_.GetAttributes(path); });
}

bool ReadOnceFileSystem::IsLink(const std::string& path) {
  return Kept(links_, path, [&] { return disk_.IsLink(path); });
}

FolderIdentity ReadOnceFileSystem::Identity(const std::string& folder) {
  return Kept(identities_, folder, [&] { return disk_.Identity(folder); });
}

FileStatus ReadOnceFileSystem::GetFileStatus(const std::string& path) {
  return Kept(statuses_, path, [&] { return disk_.GetFileStatus(path); });
}

std::uint64_t ReadOnceFileSystem::AllocatedSize(const std::string& path) {
  return Kept(allocated_, path, [&] { return disk_.AllocatedSize(path); });
}

std::string ReadOnceFileSystem::ReadFile(const std::string& path) {
  // Holds the file's whole contents until Forget, so memory grows with each different file read;
  // ReadFileInPieces keeps nothing.
  return Kept(files_, path, [&] { return disk_.ReadFile(path); });
}

void ReadOnceFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  // Forgetting comes before the disk call here and in the changes below, so that a call that
  // throws after changing something leaves no outdated answer behind.
  Forget();
  disk_.SetAttributes(path, attributes);
}

void ReadOnceFileSystem::SetAttributesNormal(const std::string& path) {
  Forget();
  disk_.SetAttributesNormal(path);
}

void ReadOnceFileSystem::SetFolderAttributes(const std::string& folder,
                                             const FolderAttributes& attributes) {
  Forget();
  disk_.SetFolderAttributes(folder, attributes);
}

void ReadOnceFileSystem::CreateFolder(const std::string& path) {
  Forget();
  disk_.CreateFolder(path);
}

void ReadOnceFileSystem::CreateFolders(const std::string& path) {
  Forget();
  disk_.CreateFolders(path);
}

void ReadOnceFileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string& model) {
  Forget();
  disk_.CreateFoldersSpeltAs(path, model);
}

void ReadOnceFileSystem::RemoveFolder(const std::string& path) {
  Forget();
  disk_.RemoveFolder(path);
}

void ReadOnceFileSystem::CopyFile(const std::string& from, const std::string& to) {
  Forget();
  disk_.CopyFile(from, to);
}

void ReadOnceFileSystem::CopyFileToNew(const std::string& from, const std::string& to) {
  Forget();
  disk_.CopyFileToNew(from, to);
}

void ReadOnceFileSystem::DeleteFile(const std::string& path) {
  // Everything goes, not just this path's answers: the deleted file also stood in listings of its
  // folder, which are kept under other keys.
  Forget();
  disk_.DeleteFile(path);
}

void ReadOnceFileSystem::MoveFile(const std::string& from, const std::string& to) {
  Forget();
  disk_.MoveFile(from, to);
}

void ReadOnceFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  Forget();
  disk_.WriteFileAtomic(path, bytes);
}

std::string ReadOnceFileSystem::WriteReplacement(const std::string& path,
                                                 const std::string& bytes) {
  Forget();
  return disk_.WriteReplacement(path, bytes);
}

void ReadOnceFileSystem::CommitReplacement(const std::string& temporary, const std::string& path) {
  // Forgets again although WriteReplacement already did, since queries made between the two calls
  // may have filled the stores with the file as it was before the commit.
  Forget();
  disk_.CommitReplacement(temporary, path);
}

}  // namespace hb
