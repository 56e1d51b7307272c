// Inventory: the tables the selection window owns.
#include "inventory/inventory.h"

namespace hb {

void Inventory::Clear() {
  AircraftTable.clear();
  PanelTable.clear();
  BorrowedPanels.clear();
  BorrowedPanelIndex.clear();
  ListRows.clear();
  PanelFolderIndex.clear();
}

}  // namespace hb
