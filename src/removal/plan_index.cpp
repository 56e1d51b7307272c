// PlanIndex: both tables keyed by PathKey once.
#include "removal/plan_index.h"

#include "platform/path_key.h"

namespace hb {

PlanIndex::PlanIndex(const Inventory& inventory) : inventory_(inventory) {
  const std::vector<AircraftEntry>& rows = inventory.AircraftTable();
  std::vector<std::size_t>* sameFolder = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The rows of one folder follow one another: one spelt as the row before shares its key.
    if (sameFolder == nullptr || rows[i].Folder != rows[i - 1].Folder) {
      sameFolder = &rowsByFolder_[PathKey(rows[i].Folder).text()];
    }
    sameFolder->push_back(i);
  }
  const std::vector<PanelEntry>& panels = inventory.PanelTable();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    panelByFolder_[PathKey(panels[i].PanelFolder).text()] = i;
  }
}

const std::vector<std::size_t>& PlanIndex::RowsIn(const std::string& folder) const {
  static const std::vector<std::size_t> kNone;
  const auto found = rowsByFolder_.find(PathKey(folder).text());
  return found == rowsByFolder_.end() ? kNone : found->second;
}

const PanelEntry* PlanIndex::PanelAt(const std::string& panelFolder) const {
  const auto found = panelByFolder_.find(PathKey(panelFolder).text());
  return found == panelByFolder_.end() ? nullptr : &inventory_.PanelTable()[found->second];
}

}  // namespace hb
