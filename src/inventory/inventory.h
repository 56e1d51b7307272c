// Inventory: the two tables, the borrowed panels and the list lines, as one value that the
// selection window owns; BuildInventory fills it from the disk.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "app/skipped_operation.h"
#include "platform/file_system.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

struct Inventory {
  std::vector<AircraftEntry> AircraftTable;
  std::vector<PanelEntry> PanelTable;
  // Panel folders reached through alias=, lower-cased, in the order first recorded.
  std::vector<std::string> BorrowedPanels;
  // The same folders as a set, so each is recorded once.
  std::unordered_set<std::string> BorrowedPanelIndex;
  // For each line of List1 (the rows with a non-empty Title), the AircraftTable row behind it.
  std::vector<std::size_t> ListRows;
  // Lower-cased PanelFolder of every PanelTable row, for the "already read" test.
  std::unordered_set<std::string> PanelFolderIndex;

  // The title shown on list line `line`.
  const std::string& ListedTitle(std::size_t line) const;
  std::size_t AircraftCount() const { return AircraftTable.size(); }
  std::size_t PanelCount() const { return PanelTable.size(); }
  void Clear();
};

// What the unused-gauge sweep did.
struct SweepResult {
  std::vector<std::string> moved;  // file names moved into Unused Gauges
  SkipLog skipped;                 // copies and deletions that failed
};

// Empties the list and both tables, walks the Aircraft folder, then asks the unused-gauge
// question and sweeps on Yes. Drives the progress window throughout.
SweepResult BuildInventory(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                           Frontend& frontend);

}  // namespace hb
