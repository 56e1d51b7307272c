// BuildInventory: the list and both tables rebuilt from the disk, then the unused-gauge question.
#include "inventory/build_inventory.h"

#include "app/aircraft_folder_check.h"
#include "inventory/unused_gauge_sweep.h"
#include "inventory/walk/folder_walk.h"
#include "platform/path.h"

namespace hb {

inline constexpr const char* kInventoryStatus = "Getting Aircrafts and Panels";

SweepResult BuildInventory(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                           Frontend& frontend) {
  frontend.ShowProgress();
  frontend.SetProgressRange(0, 2);
  frontend.ClearList();
  inventory.Clear();
  frontend.SetStatus(kInventoryStatus);
  if (const std::string missing = NoAircraftFolderMessage(fs, folders); !missing.empty()) {
    frontend.Warn(missing);
  }
  ScanFolderTree(fs, folders, "*.cfg", inventory, frontend);
  // A build has always left the Aircraft folder without the one trailing separator it may have
  // had (a simulator folder without an Aircraft entry gives just the separator); hbroom's JSON
  // and the next build see it so.
  if (!folders.AircraftFolder.empty() && folders.AircraftFolder.back() == kSep) {
    folders.AircraftFolder.pop_back();
  }
  frontend.SetCurrentItem("");
  frontend.StepProgress();
  SweepResult result;
  if (frontend.Ask(kAskSweep)) {
    result = SweepUnusedGauges(fs, folders, inventory, frontend);
  }
  frontend.SetCurrentItem("");
  frontend.StepProgress();
  frontend.CloseProgress();
  return result;
}

}  // namespace hb
