// BuildInventory: the list and both tables rebuilt from the disk, then the unused-gauge question;
// and SweepResult, what the sweep behind that question did.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/message_detail.h"
#include "app/program_folders.h"
#include "app/skipped_operation.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// A gauge the sweep saved under another name: Unused Gauges held a different file of its name.
struct RenamedGauge {
  std::string name;     // in Gauges
  std::string savedAs;  // in Unused Gauges
};

// What the unused-gauge sweep did.
struct SweepResult {
  std::vector<std::string> moved;     // file names moved into Unused Gauges
  std::vector<RenamedGauge> renamed;  // those of them saved under another name
  SkipLog skipped;                    // copies and deletions that failed
  // One line per entry the build could not read; when not empty, nothing was moved.
  MessageDetail unreadable;
  // The lock could not be taken (another copy was changing files, or the lock file could not be
  // opened): nothing was moved.
  bool busy = false;

  // The sweep declined to move anything, and said why.
  bool Refused() const { return !unreadable.empty() || busy; }
};

// Empties the list and both tables, walks the Aircraft folder, then asks the unused-gauge
// question and sweeps on Yes. Drives the progress window throughout. Of `folders` it changes
// only AircraftFolder, which loses one trailing separator if it had one.
SweepResult BuildInventory(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                           Frontend& frontend);

}  // namespace hb
