// Inventory: the tables the selection window owns, each kept in step with its index.
#include "inventory/inventory.h"

#include "platform/byte_text.h"
#include "platform/path_key.h"

namespace hb {

const std::string& Inventory::ListedTitle(std::size_t line) const {
  return aircraftTable_[listRows_[line]].Title;
}

bool Inventory::AddAircraft(AircraftEntry row) {
  const bool listed = !row.Title.empty();
  aircraftTable_.push_back(std::move(row));
  if (listed) {
    listRows_.push_back(aircraftTable_.size() - 1);
  }
  return listed;
}

void Inventory::AddPanel(PanelEntry row) {
  panelFolderIndex_.insert(ToLower(row.PanelFolder));
  panelTable_.push_back(std::move(row));
}

void Inventory::AddBorrowedPanel(const std::string& folder) {
  std::string lower = ToLower(folder);
  if (borrowedPanelIndex_.insert(lower).second) {
    borrowedPanels_.push_back(std::move(lower));
  }
}

bool Inventory::HasPanelFolder(const std::string& folder) const {
  return panelFolderIndex_.count(ToLower(folder)) != 0;
}

bool Inventory::IsBorrowed(const std::string& folder) const {
  const PathKey key(folder);
  for (const std::string& borrowed : borrowedPanels_) {
    if (PathKey(borrowed) == key) {
      return true;
    }
  }
  return false;
}

void Inventory::Clear() {
  aircraftTable_.clear();
  listRows_.clear();
  panelTable_.clear();
  panelFolderIndex_.clear();
  borrowedPanels_.clear();
  borrowedPanelIndex_.clear();
}

}  // namespace hb
