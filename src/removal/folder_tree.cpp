// EmptyFolderTree and FilesInFolderTree.
#include "removal/folder_tree.h"

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

namespace {

// 0: not spared; 1: spared itself; 2: holds a spared folder somewhere below.
int SpareState(const std::string& path, const TreeSparing* sparing) {
  if (sparing == nullptr) {
    return 0;
  }
  int state = 0;
  for (const std::string& s : sparing->spared) {
    if (sparing->relations.Same(s, path)) {
      return 1;
    }
    if (sparing->relations.IsBelow(s, path)) {
      state = 2;
    }
  }
  return state;
}

// The sub-folders of `folder`, the whole listing first: the descent below lists other folders.
std::vector<DirEntry> SubFolders(FileSystem& fs, const std::string& folder) {
  std::vector<DirEntry> subFolders;
  for (DirEntry& entry : fs.List(folder, "*.*", ListFilter::kWithFolders)) {
    // Files that stayed are listed too.
    if (entry.name != "." && entry.name != ".." && (entry.attributes & kAttrDirectory)) {
      subFolders.push_back(std::move(entry));
    }
  }
  return subFolders;
}

// Deletes the files of `folder` that may go; returns how many stayed.
std::size_t DeleteFiles(FileSystem& fs, const std::string& folder, ListFilter filter,
                        const TreeSparing* sparing) {
  std::size_t stayed = 0;
  for (const DirEntry& entry : fs.List(folder, "*.*", filter)) {
    const std::string path = JoinPath(folder, entry.name);
    if (sparing != nullptr && !entry.isLink && sparing->deletable.count(path) == 0) {
      ++stayed;
      continue;
    }
    // Attributes of a link would be set on its target, which is not ours to change.
    if (!entry.isLink) {
      fs.SetAttributesNormal(path);
    }
    fs.DeleteFile(path);
  }
  return stayed;
}

// Empties `folder`; returns how many files stayed below it, spared folders not counted.
std::size_t EmptyLevel(FileSystem& fs, const std::string& folder, const TreeSparing* sparing,
                       bool& keep) {
  // The plain files first, then the hidden ones: the second listing holds every file left,
  // those that stay included.
  DeleteFiles(fs, folder, ListFilter::kPlain, sparing);
  std::size_t stayed = DeleteFiles(fs, folder, ListFilter::kWithHidden, sparing);
  keep = stayed != 0;
  for (const DirEntry& entry : SubFolders(fs, folder)) {
    const std::string path = JoinPath(folder, entry.name);
    const int state = SpareState(path, sparing);
    if (state != 0) {
      keep = true;
    }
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
    bool keepSub = false;
    stayed += EmptyLevel(fs, path, sparing, keepSub);
    if (state == 0 && !keepSub) {
      fs.RemoveFolder(path);
    }
    keep = keep || keepSub;
  }
  return stayed;
}

void CollectFiles(FileSystem& fs, const std::string& folder, const TreeSparing& sparing,
                  std::vector<std::string>& files) {
  for (const DirEntry& entry : fs.List(folder, "*.*", ListFilter::kWithHidden)) {
    if (!entry.isLink) {
      files.push_back(JoinPath(folder, entry.name));
    }
  }
  for (const DirEntry& entry : SubFolders(fs, folder)) {
    const std::string path = JoinPath(folder, entry.name);
    if (!entry.isLink && SpareState(path, &sparing) != 1) {
      CollectFiles(fs, path, sparing, files);
    }
  }
}

// Returns whether `folder` holds a spared folder somewhere below.
bool CollectFolders(FileSystem& fs, const std::string& folder, const TreeSparing& sparing,
                    std::vector<std::string>& folders) {
  bool holdsSpared = false;
  for (const DirEntry& entry : SubFolders(fs, folder)) {
    const std::string path = JoinPath(folder, entry.name);
    const int state = SpareState(path, &sparing);
    holdsSpared = holdsSpared || state != 0;
    if (state == 1 || entry.isLink) {
      continue;
    }
    if (!CollectFolders(fs, path, sparing, folders) && state == 0) {
      folders.push_back(path);
    }
  }
  return holdsSpared;
}

}  // namespace

void EmptyFolderTree(FileSystem& fs, const std::string& folder) {
  bool keep = false;
  EmptyLevel(fs, WithoutTrailingSeparators(folder), nullptr, keep);
}

std::size_t EmptyFolderTree(FileSystem& fs, const std::string& folder, const TreeSparing& sparing) {
  bool keep = false;
  return EmptyLevel(fs, WithoutTrailingSeparators(folder), &sparing, keep);
}

std::vector<std::string> FilesInFolderTree(FileSystem& fs, const std::string& folder,
                                           const std::vector<std::string>& spared,
                                           FolderRelations& relations) {
  const std::unordered_set<std::string> none;
  std::vector<std::string> files;
  CollectFiles(fs, WithoutTrailingSeparators(folder), {spared, relations, none}, files);
  return files;
}

std::vector<std::string> FoldersInFolderTree(FileSystem& fs, const std::string& folder,
                                             const std::vector<std::string>& spared,
                                             FolderRelations& relations) {
  const std::unordered_set<std::string> none;
  const std::string top = WithoutTrailingSeparators(folder);
  std::vector<std::string> folders;
  if (!CollectFolders(fs, top, {spared, relations, none}, folders)) {
    folders.push_back(top);
  }
  return folders;
}

}  // namespace hb
