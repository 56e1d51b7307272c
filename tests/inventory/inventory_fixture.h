// A simulator folder in a temporary folder (HangarFixture), and one inventory build through its
// RecordingFrontend, followed by the unused-gauge offer as every rebuild the user sees is.
#pragma once

#include <string>

#include "inventory/build_inventory.h"
#include "platform/path.h"
#include "removal/unused_gauge_sweep.h"
#include "support/hangar_fixture.h"

namespace hb::test {

struct InventoryFixture : HangarFixture {
  using HangarFixture::HangarFixture;

  Inventory inventory;

  void Build() { Build(*native); }
  void Build(FileSystem& fs) {
    BuildInventory(fs, folders, inventory, frontend);
    OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
  }
  // A PanelFolder or Folder with the simulator folder taken off, separators written "/".
  std::string Rel(std::string path) const {
    if (path.rfind(folders.SimFolder, 0) == 0) {
      path = path.substr(folders.SimFolder.size() + 1);
    }
    for (char& c : path) {
      if (c == kSep) {
        c = '/';
      }
    }
    return path;
  }
};

}  // namespace hb::test
