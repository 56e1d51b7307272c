// The FileSystem methods that have a default made of the others.
#include "platform/file_system.h"

#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

void FileSystem::CopyFileToNew(const std::string& from, const std::string& to) {
  // Must come before the copy, since CopyFile replaces an existing file.
  if (Exists(to)) {
    throw FileSystemError("copy", to, kNameTaken);
  }
  CopyFile(from, to);
}

void FileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string&) {
  CreateFolders(path);
}

std::string FileSystem::DiskNameOf(const std::string&) {
  return {};
}

void FileSystem::CreateFoldersNamed(const std::string& path, const std::string&) {
  CreateFolders(path);
}

std::vector<DirEntry> FileSystem::ListStamped(const std::string& folder, const std::string& pattern,
                                              ListFilter filter, EntryStamp& stamp) {
  // The folder as its parent names it, as the walk stamps it.
  std::string_view path = folder;
  // A path that is only the separator keeps it, as nothing would be left to name the folder.
  if (path.size() > 1 && path.back() == kSep) {
    path.remove_suffix(1);
  }
  try {
    // Taken before List, so a change made during the listing shows as a different stamp later;
    // taken afterwards, it would hide that change.
    stamp = Stamp(std::string(path));
  } catch (const FileSystemError&) {
    // A failed stamp does not stop the listing; the caller just gets one that counts as changed.
    stamp = UnknownStamp();
  }
  return List(folder, pattern, filter);
}

std::string FileSystem::ReadFileStamped(const std::string& path, EntryStamp& stamp) {
  EntryStamp before;
  try {
    before = Stamp(path);
  } catch (const FileSystemError&) {
    before = UnknownStamp();
  }
  std::string bytes = ReadFile(path);
  // Set only once ReadFile has succeeded: when it throws, the caller's `stamp` keeps its old
  // value.
  stamp = before;
  return bytes;
}

EntryStamp UnknownStamp() {
  EntryStamp unknown;
  // Keeps it unequal to the stamp of a missing entry, whose `exists` is false.
  unknown.exists = true;
  unknown.id = ~std::uint64_t{0};
  unknown.modified = -1;
  return unknown;
}

}  // namespace hb
