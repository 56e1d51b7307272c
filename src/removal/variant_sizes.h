// SpaceFreedByLine and LineSizes: the space the removal of each list line's variant would free,
// for hbroom inventory --sizes, a line's tooltip and the list sorted by it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "removal/freed_space.h"
#include "removal/plan_index.h"
#include "removal/removal_plan.h"

namespace hb {

// For each list line, SpaceFreed of its variant's plan, planned alone (as if no other were
// removed first) and only as far as the figure needs (PlanScope::kWhatGoes). The plans run on
// the worker threads when `fs` allows every query at once. Reads the disk, changes nothing.
std::vector<FreedSpace> SpaceFreedByLine(FileSystem& fs, const ProgramFolders& folders,
                                         const Inventory& inventory);

// SpaceFreedByLine a line at a time, for a window that asks of the lines it shows: the tables'
// index and their folders placed once, for every line asked, while `inventory` stays as it is.
class LineSizes {
 public:
  LineSizes(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory);

  // SpaceFreed of the plan of list line `line`; nothing when its removal cannot go ahead (the
  // plan has a blocker), since the removal then frees nothing.
  std::optional<FreedSpace> Of(std::size_t line);

 private:
  FileSystem& fs_;
  const ProgramFolders& folders_;
  PlanIndex index_;
  PlacedInventory placed_;
  PlanContext context_;
};

}  // namespace hb
