// The start-up routine's decisions, without its window.
#pragma once

#include <string>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

enum class StartUpBranch {
  kSettingsWindow,   // first run: no usable settings file
  kSelectionWindow,  // settings read; the selection window builds the inventory
};

// AppFolder from the current directory (one trailing separator dropped).
std::string AppFolderFrom(const std::string& currentDirectory);

// Fixes AppFolder, creates Temp_Path and Unused Gauges when missing (reporting once through
// `frontend` any that cannot be made), then reads the settings file when there is one.
StartUpBranch RunStartUp(FileSystem& fs, ProgramFolders& folders, Frontend& frontend);

}  // namespace hb
