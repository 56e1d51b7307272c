// SpaceFreedByLine: the space the removal of each list line's variant would free, for
// hbroom inventory --sizes and the list sorted by it.
#pragma once

#include <vector>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "removal/freed_space.h"

namespace hb {

// For each list line, SpaceFreed of its variant's plan, planned alone (as if no other were
// removed first) and only as far as the figure needs (PlanScope::kWhatGoes). The plans run on
// the worker threads when `fs` allows every query at once. Reads the disk, changes nothing.
std::vector<FreedSpace> SpaceFreedByLine(FileSystem& fs, const ProgramFolders& folders,
                                         const Inventory& inventory);

}  // namespace hb
