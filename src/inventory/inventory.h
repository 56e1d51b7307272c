// Inventory: the two tables, the borrowed panels and the list lines, as one value that the
// selection window owns; BuildInventory (build_inventory.h) fills it from the disk.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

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

  std::size_t AircraftCount() const { return AircraftTable.size(); }
  std::size_t PanelCount() const { return PanelTable.size(); }
  void Clear();
};

}  // namespace hb
