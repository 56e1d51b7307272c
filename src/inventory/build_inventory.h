// BuildInventory: the list and both tables rebuilt from the disk, inside the progress window.
#pragma once

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// Empties the list and both tables and walks the Aircraft folder; moves and deletes nothing, its
// only writes the line-end repairs of the files it reads (cfg_readers.h). Opens the progress
// window on two steps and takes the first: the unused-gauge offer that the windows and hbroom
// run next (OfferUnusedGaugeSweep) takes the second and closes it. A build behind a
// QuietFrontend, which shows no window, needs no offer after it.
void BuildInventory(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                    Frontend& frontend);

// The files the build reads.
inline constexpr const char* kInventoryPattern = "*.cfg";

// What BuildInventory shows before its walk (the progress window, an empty list, its status
// and the warning of a missing Aircraft folder) and after it; for a build that walks apart.
void OpenInventoryBuild(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend);
void CloseInventoryBuild(Frontend& frontend);

}  // namespace hb
