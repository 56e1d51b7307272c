// EmptyFolderTree.
#include "removal/folder_tree.h"

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

namespace {

// 0: not spared; 1: spared itself; 2: holds a spared folder somewhere below.
int SpareState(const std::string& path, const std::vector<PathKey>& spared) {
  const PathKey key(path);
  int state = 0;
  for (const PathKey& s : spared) {
    if (s == key) {
      return 1;
    }
    if (s.IsBelow(key)) {
      state = 2;
    }
  }
  return state;
}

void DeleteFiles(FileSystem& fs, const std::string& folder, ListFilter filter) {
  for (const DirEntry& entry : fs.List(folder, "*.*", filter)) {
    const std::string path = JoinPath(folder, entry.name);
    // Attributes of a link would be set on its target, which is not ours to change.
    if (!entry.isLink) {
      fs.SetAttributesNormal(path);
    }
    fs.DeleteFile(path);
  }
}

void EmptyLevel(FileSystem& fs, const std::string& folder, const std::vector<PathKey>& spared) {
  DeleteFiles(fs, folder, ListFilter::kPlain);
  DeleteFiles(fs, folder, ListFilter::kWithHidden);
  // The whole listing first: the descent below lists other folders.
  std::vector<DirEntry> subEntries;
  for (DirEntry& entry : fs.List(folder, "*.*", ListFilter::kWithFolders)) {
    if (entry.name != "." && entry.name != "..") {
      subEntries.push_back(std::move(entry));
    }
  }
  for (const DirEntry& entry : subEntries) {
    const std::string path = JoinPath(folder, entry.name);
    const int state = SpareState(path, spared);
    if (state == 1) {
      continue;
    }
    if (entry.isLink) {
      // A link on the way to a spared folder is what keeps that folder reachable.
      if (state == 0) {
        fs.RemoveFolder(path);
      }
      continue;
    }
    EmptyLevel(fs, path, spared);
    if (state == 0) {
      fs.RemoveFolder(path);
    }
  }
}

}  // namespace

void EmptyFolderTree(FileSystem& fs, const std::string& folder) {
  EmptyLevel(fs, WithoutTrailingSeparators(folder), {});
}

void EmptyFolderTree(FileSystem& fs, const std::string& folder,
                     const std::vector<PathKey>& spared) {
  EmptyLevel(fs, WithoutTrailingSeparators(folder), spared);
}

}  // namespace hb
