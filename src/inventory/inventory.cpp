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
  panelFolderIndex_.insert(row.PanelFolder);
  panelTable_.push_back(std::move(row));
}

namespace {

void Record(const std::string& folder, const Borrowing& borrowing, std::vector<std::string>& texts,
            std::unordered_set<std::string>& index, std::vector<Borrowing>& borrowings) {
  std::string lower = ToLower(folder);
  borrowings.push_back(borrowing);
  if (index.insert(lower).second) {
    texts.push_back(std::move(lower));
  }
}

}  // namespace

void Inventory::AddBorrowedPanel(const std::string& folder, const Borrowing& borrowing) {
  Record(folder, borrowing, borrowedPanels_, borrowedPanelIndex_, panelBorrowings_);
}

void Inventory::AddBorrowedSound(const std::string& folder, const Borrowing& borrowing) {
  Record(folder, borrowing, borrowedSounds_, borrowedSoundIndex_, soundBorrowings_);
}

void Inventory::AddUnreadable(std::string path, std::string reason) {
  // A lender the walk reaches again is tried again; one line says it.
  if (unreadableIndex_.insert(PathKey(path).text()).second) {
    unreadable_.push_back({std::move(path), std::move(reason)});
  }
}

bool Inventory::HasPanelFolder(const std::string& folder) const {
  return panelFolderIndex_.find(std::string_view(folder)) != panelFolderIndex_.end();
}

void Inventory::Clear() {
  ++clears_;
  aircraftTable_.clear();
  listRows_.clear();
  panelTable_.clear();
  panelFolderIndex_.clear();
  borrowedPanels_.clear();
  borrowedPanelIndex_.clear();
  panelBorrowings_.clear();
  borrowedSounds_.clear();
  borrowedSoundIndex_.clear();
  soundBorrowings_.clear();
  unreadable_.clear();
  unreadableIndex_.clear();
  sources_.clear();
}

void Inventory::AddSources(std::vector<SeenEntry> seen) {
  if (sources_.empty()) {
    sources_ = std::move(seen);
    return;
  }
  sources_.insert(sources_.end(), std::make_move_iterator(seen.begin()),
                  std::make_move_iterator(seen.end()));
}

}  // namespace hb
