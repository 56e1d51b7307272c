// HangarFixture: a simulator folder in a temporary folder, the shared folder values pointing
// into it, the native file system and a RecordingFrontend. The inventory and the removal
// fixtures build on it.
#pragma once

#include <memory>
#include <string>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb::test {

struct HangarFixture {
  TempDir tmp;
  std::unique_ptr<FileSystem> native;
  ProgramFolders folders;
  RecordingFrontend frontend;

  // `appFolder`: the program's working folder below the temporary folder, written with "/";
  // empty for the temporary folder itself. The simulator folder is "Sim" beside it.
  explicit HangarFixture(const std::string& appFolder = "");

  // Writes `tree` below the simulator folder.
  void Write(const TreeFiles& tree) { WriteTree(folders.SimFolder, tree); }
  // A path below the simulator folder, written with "/".
  std::string Sim(const std::string& relative) const { return tmp / ("Sim/" + relative); }
};

}  // namespace hb::test
