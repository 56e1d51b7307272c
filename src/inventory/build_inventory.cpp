// BuildInventory: the list and both tables rebuilt from the disk.
#include "inventory/build_inventory.h"

#include <string>

#include "app/aircraft_folder_check.h"
#include "inventory/walk/folder_walk.h"

namespace hb {

inline constexpr const char* kInventoryStatus = "Getting Aircrafts and Panels";

void BuildInventory(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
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
  frontend.SetCurrentItem("");
  frontend.StepProgress();
}

}  // namespace hb
