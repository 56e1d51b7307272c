// RemoveSelectedAircraft: the removal of the variant selected in the list.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

enum class RemovalOutcome {
  kNothingSelected,
  kBusy,  // another copy of the program is changing files: nothing was asked or changed
  kCancelled,
  kFailed,  // the error message before any change; nothing of the simulator changed
  // The error message when aircraft.cfg could not be changed after the gauges went: nothing
  // more was deleted, and the message names what went, with its copy.
  kFailedPartWay,
  kCompleted,
};

// Removes the variant on list line `line`: asks, runs the seven phases and, unless `rebuild` is
// false (a caller that ends with the removal), rebuilds `inventory`, all through `frontend`,
// holding the ChangeLock throughout. With no line, or one past the list, nothing happens.
RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, const ProgramFolders& folders,
                                      Inventory& inventory, std::optional<std::size_t> line,
                                      Frontend& frontend, bool rebuild = true);

// Removes the variants on list lines `lines` (0-based, in any order; repeats count once) as one:
// one question, one plan, one record, one rebuild. With one line it is the removal above; with
// none, or one past the list, nothing happens.
RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, const ProgramFolders& folders,
                                      Inventory& inventory, const std::vector<std::size_t>& lines,
                                      Frontend& frontend, bool rebuild = true);

}  // namespace hb
