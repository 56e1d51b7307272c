// BuildInventory: the list and both tables rebuilt from the disk, and its progress window.
#include "inventory/build_inventory.h"

#include <string>

#include "app/aircraft_folder_check.h"
#include "inventory/walk/folder_walk.h"

namespace hb {

// Runs a rebuild in a fixed order: the inventory is emptied, the progress window opened with a
// cleared list, the tree walked, and one progress step taken. Opening and closing are separate
// functions so that a caller can put a walk of its own between them.
inline constexpr const char* kInventoryStatus = "Getting Aircrafts and Panels";

void OpenInventoryBuild(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend) {
  frontend.ShowProgress();
  frontend.SetProgressRange(0, 2);
  frontend.ClearList();
  frontend.SetStatus(kInventoryStatus);
  // A missing Aircraft folder only brings a warning; the walk still runs.
  if (const std::string missing = NoAircraftFolderMessage(fs, folders); !missing.empty()) {
    frontend.Warn(missing);
  }
}

void CloseInventoryBuild(Frontend& frontend) {
  frontend.SetCurrentItem("");
  frontend.StepProgress();
}

void BuildInventory(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                    Frontend& frontend) {
  inventory.Clear();
  OpenInventoryBuild(fs, folders, frontend);
  ScanFolderTree(fs, folders, kInventoryPattern, inventory, frontend);
  CloseInventoryBuild(frontend);
}

}  // namespace hb
