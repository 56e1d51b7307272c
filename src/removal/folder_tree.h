// EmptyFolderTree: deletes everything inside a folder and keeps the folder itself.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/folder_relations.h"

namespace hb {

// Deletes every file (read-only and hidden ones included) and every sub-folder below `folder`,
// depth-first in listing order, without backup copies. System files and hidden or system
// sub-folders are never listed and so stay. A link is removed as a link: its target is never
// entered. The first failing operation ends the whole emptying and is thrown to the caller.
void EmptyFolderTree(FileSystem& fs, const std::string& folder);

// The same, sparing the sub-folders in `spared`, compared by `relations` (whose queries may
// throw FileSystemError too): they stay with everything in them, and the folders on the way to
// them are emptied around them but not removed.
void EmptyFolderTree(FileSystem& fs, const std::string& folder,
                     const std::vector<std::string>& spared, FolderRelations& relations);

}  // namespace hb
