// BuildInventory: the list and both tables rebuilt from the disk, then the unused-gauge question;
// and SweepResult, what the sweep behind that question did.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "app/skipped_operation.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// What the unused-gauge sweep did.
struct SweepResult {
  std::vector<std::string> moved;  // file names moved into Unused Gauges
  SkipLog skipped;                 // copies and deletions that failed
};

// Empties the list and both tables, walks the Aircraft folder, then asks the unused-gauge
// question and sweeps on Yes. Drives the progress window throughout. Of `folders` it changes
// only AircraftFolder, which loses one trailing separator if it had one.
SweepResult BuildInventory(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                           Frontend& frontend);

}  // namespace hb
