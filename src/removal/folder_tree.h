// EmptyFolderTree: deletes everything inside a folder and keeps the folder itself; and
// FilesInFolderTree, the files such an emptying reaches.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "platform/folder_relations.h"

namespace hb {

// Deletes every file (read-only and hidden ones included) and every sub-folder below `folder`,
// depth-first in listing order, without backup copies. System files and hidden or system
// sub-folders are never listed and so stay. A link is removed as a link: its target is never
// entered. The first failing operation ends the whole emptying and is thrown to the caller.
void EmptyFolderTree(FileSystem& fs, const std::string& folder);

// What an emptying of an aircraft folder leaves: the sub-folders in `spared`, compared by
// `relations` (whose queries may throw FileSystemError too), stay with everything in them, and
// the folders on the way to them are emptied around them but not removed. Of the files only
// those in `deletable` (each with its backup copy) and links go; a file that stays keeps its
// folders.
struct TreeSparing {
  const std::vector<std::string>& spared;
  FolderRelations& relations;
  const std::unordered_set<std::string>& deletable;  // paths as the listing builds them
};

// The emptying as above, sparing as `sparing` says. Returns how many files stayed.
std::size_t EmptyFolderTree(FileSystem& fs, const std::string& folder, const TreeSparing& sparing);

// Every file the emptying of `folder` sparing `spared` reaches, links left out (a link holds
// no bytes of its own), each path built as the emptying builds it, in the order it takes them.
// Throws FileSystemError when a folder cannot be listed.
std::vector<std::string> FilesInFolderTree(FileSystem& fs, const std::string& folder,
                                           const std::vector<std::string>& spared,
                                           FolderRelations& relations);

// The sub-folders that same emptying removes once everything in them has gone, deepest first,
// `folder` itself last: the folders spared and those on the way to them stay, and so do links.
// Throws FileSystemError when a folder cannot be listed.
std::vector<std::string> FoldersInFolderTree(FileSystem& fs, const std::string& folder,
                                             const std::vector<std::string>& spared,
                                             FolderRelations& relations);

}  // namespace hb
