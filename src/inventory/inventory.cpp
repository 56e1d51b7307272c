// Inventory: the tables the selection window owns.
#include "inventory/inventory.h"

namespace hb {

const std::string& Inventory::ListedTitle(std::size_t line) const {
  return AircraftTable[ListRows[line]].Title;
}

void Inventory::Clear() {
  AircraftTable.clear();
  PanelTable.clear();
  BorrowedPanels.clear();
  BorrowedPanelIndex.clear();
  ListRows.clear();
  PanelFolderIndex.clear();
}

}  // namespace hb
