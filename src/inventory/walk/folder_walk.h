// ScanFolderTree: the depth-first walk of the Aircraft folder that hands every aircraft.cfg and
// panel.cfg, and the sound folders the aircraft.cfg files name, to their readers.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// `folder` as the walk spells it: with one separator at the end, which every path the walk
// builds below it follows directly.
std::string WalkedFolder(std::string folder);

// Walks folders.AircraftFolder, its own files before its sub-folders, yielding once per folder
// and showing each folder below SimFolder as the current item for every file matching
// `pattern`. Hidden and system folders are not entered, nor the program's own working folders
// (Temp_Path and Unused Gauges of folders.AppFolder), wherever they lie; each real folder is
// entered once (so link loops end), and a folder that cannot be listed is passed over and
// recorded as unreadable.
// After each aircraft.cfg the sound folders its variants name are read for what they borrow.
void ScanFolderTree(FileSystem& fs, const ProgramFolders& folders, const std::string& pattern,
                    Inventory& inventory, Frontend& frontend);

// ScanFolderTree into `inventory`, save that each branch (BranchSpan) of `earlier`, an inventory
// built by a walk that kept its sources, that `reread` does not mark and that the walk meets
// under the same name is moved over from `earlier` in its place rather than walked; the
// Aircraft folder's own files are always read. Returns the branches of `earlier` moved over.
// What is moved over is what the walk would read only where nothing it depends on changed:
// UpdateInventory (update_inventory.h) decides that.
std::vector<bool> RescanFolderTree(FileSystem& fs, const ProgramFolders& folders,
                                   const std::string& pattern, Inventory& earlier,
                                   const std::vector<bool>& reread, Inventory& inventory,
                                   Frontend& frontend);

}  // namespace hb
