// UpdateInventory: the inventory brought up to date after files changed, reading again only the
// branches of the Aircraft folder that changed and taking the others over as they stand.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// Makes `inventory` what BuildInventory would make of the disk now, through the same progress
// window and list. When it kept its sources, only the Aircraft folder's own files and the
// branches (BranchSpan) that hold a folder of `touchedFolders`, or an entry the build read that
// has changed since, are read again; the others are taken over, unless what they read through
// alias= was among what changed. On any doubt (a link met, a status query that failed, most
// branches changed) it builds the whole inventory. Returns true when it read only some branches.
bool UpdateInventory(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                     Frontend& frontend, const std::vector<std::string>& touchedFolders);

}  // namespace hb
