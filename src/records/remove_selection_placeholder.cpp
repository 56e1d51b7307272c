// RemoveSelectedAircraft over several lines, for the windows until the removal of a set lands:
// each line removed by itself, the highest first so that the lines below keep their sections,
// then one rebuild.
#include <algorithm>
#include <functional>

#include "inventory/build_inventory.h"
#include "records/remove_selected_aircraft.h"
#include "removal/unused_gauge_sweep.h"

namespace hb {

RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, const ProgramFolders& folders,
                                      Inventory& inventory, const std::vector<std::size_t>& lines,
                                      Frontend& frontend, bool rebuild) {
  if (lines.empty()) {
    return RemovalOutcome::kNothingSelected;
  }
  if (lines.size() == 1) {
    return RemoveSelectedAircraft(fs, folders, inventory, std::optional(lines.front()), frontend,
                                  rebuild);
  }
  std::vector<std::size_t> highestFirst = lines;
  std::sort(highestFirst.begin(), highestFirst.end(), std::greater<>());
  highestFirst.erase(std::unique(highestFirst.begin(), highestFirst.end()), highestFirst.end());
  RemovalOutcome outcome = RemovalOutcome::kNothingSelected;
  // Rebuilt as after the removal of one line: unless none ran past its question.
  bool ran = false;
  for (const std::size_t line : highestFirst) {
    outcome = RemoveSelectedAircraft(fs, folders, inventory, std::optional(line), frontend, false);
    if (outcome != RemovalOutcome::kCancelled && outcome != RemovalOutcome::kBusy) {
      ran = true;
    }
    if (outcome != RemovalOutcome::kCompleted) {
      break;
    }
  }
  if (rebuild && ran) {
    BuildInventory(fs, folders, inventory, frontend);
    OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
  }
  return outcome;
}

}  // namespace hb
