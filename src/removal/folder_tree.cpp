// EmptyFolderTree.
#include "removal/folder_tree.h"

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

namespace {

// The folders an emptying leaves, and the one rule it compares them by.
struct Sparing {
  const std::vector<std::string>& folders;
  FolderRelations* relations;  // nullptr: nothing is spared
};

// 0: not spared; 1: spared itself; 2: holds a spared folder somewhere below.
int SpareState(const std::string& path, const Sparing& sparing) {
  int state = 0;
  for (const std::string& s : sparing.folders) {
    if (sparing.relations->Same(s, path)) {
      return 1;
    }
    if (sparing.relations->IsBelow(s, path)) {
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

void EmptyLevel(FileSystem& fs, const std::string& folder, const Sparing& spared) {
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
  const std::vector<std::string> none;
  EmptyLevel(fs, WithoutTrailingSeparators(folder), {none, nullptr});
}

void EmptyFolderTree(FileSystem& fs, const std::string& folder,
                     const std::vector<std::string>& spared, FolderRelations& relations) {
  EmptyLevel(fs, WithoutTrailingSeparators(folder), {spared, &relations});
}

}  // namespace hb
