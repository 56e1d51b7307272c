// RemoveSelectedAircraft: the removal of the variant selected in the list.
#pragma once

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

enum class RemovalOutcome {
  kNothingSelected,
  kCancelled,
  kFailed,  // the error message in the guarded region; nothing of the simulator changed
  kCompleted,
};

// Asks, runs the seven phases and rebuilds `inventory`, all through `frontend`.
RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                                      Frontend& frontend);

}  // namespace hb
