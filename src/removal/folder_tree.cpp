// EmptyFolderTree.
#include "removal/folder_tree.h"

#include "inventory/safe_name.h"
#include "platform/path.h"

namespace hb {

namespace {

std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return folder;
}

// 0: not spared; 1: spared itself; 2: holds a spared folder somewhere below.
int SpareState(const std::string& path, const std::vector<std::string>& spared) {
  const std::string key = PathKey(path);
  int state = 0;
  for (const std::string& s : spared) {
    if (s == key) {
      return 1;
    }
    if (s.size() > key.size() && s.compare(0, key.size(), key) == 0 && s[key.size()] == kSep) {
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

void EmptyLevel(FileSystem& fs, const std::string& folder, const std::vector<std::string>& spared) {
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
  EmptyLevel(fs, WithoutTrailingSeparator(folder), {});
}

void EmptyFolderTree(FileSystem& fs, const std::string& folder,
                     const std::vector<std::string>& spared) {
  EmptyLevel(fs, WithoutTrailingSeparator(folder), spared);
}

}  // namespace hb
