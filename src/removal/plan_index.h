// PlanIndex: the inventory's rows as a plan looks them up, the variants of each aircraft folder
// and the panel row of each panel folder, so that planning every variant of a large hangar does
// not go through the whole tables once for each.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "inventory/inventory.h"

namespace hb {

class PlanIndex {
 public:
  // Holds `inventory` by reference: it must outlive the index and not change meanwhile.
  explicit PlanIndex(const Inventory& inventory);

  const Inventory& inventory() const { return inventory_; }
  // The AircraftTable rows whose Folder reads as `folder` (PathKey), in table order.
  const std::vector<std::size_t>& RowsIn(const std::string& folder) const;
  // The last PanelTable row whose PanelFolder reads as `panelFolder` (PathKey); null for none.
  const PanelEntry* PanelAt(const std::string& panelFolder) const;

 private:
  const Inventory& inventory_;
  std::unordered_map<std::string, std::vector<std::size_t>> rowsByFolder_;
  std::unordered_map<std::string, std::size_t> panelByFolder_;
};

}  // namespace hb
