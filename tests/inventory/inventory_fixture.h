// A simulator folder in a temporary folder, the shared values pointing into it, and one
// inventory build through a RecordingFrontend.
#pragma once

#include <memory>
#include <string>

#include "app/program_folders.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb::test {

struct InventoryFixture {
  TempDir tmp;
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  ProgramFolders folders;
  RecordingFrontend frontend;
  Inventory inventory;

  InventoryFixture() {
    folders.AppFolder = tmp.path();
    folders.SimFolder = tmp / "Sim";
    folders.AircraftFolder = tmp / "Sim/Aircraft";
    folders.GaugesFolder = tmp / "Sim/Gauges";
  }
  // A path below the simulator folder, written with "/".
  std::string Sim(const std::string& relative) const { return tmp / ("Sim/" + relative); }
  void Write(const TreeFiles& tree) { WriteTree(folders.SimFolder, tree); }
  void Build() { Build(*native); }
  void Build(FileSystem& fs) { BuildInventory(fs, folders, inventory, frontend); }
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
