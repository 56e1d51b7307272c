// The start-up routine's decisions, without its window.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kTempFolderName = "Temp_Path";
inline constexpr const char* kUnusedGaugesFolderName = "Unused Gauges";

enum class StartUpBranch {
  kSettingsWindow,   // first run: no usable settings file
  kSelectionWindow,  // settings read; the selection window builds the inventory
};

// AppFolder from the current directory (one trailing separator dropped).
std::string AppFolderFrom(const std::string& currentDirectory);

// Creates Temp_Path and Unused Gauges in AppFolder when missing (an existing entry of that name,
// even a file, counts as present). Returns one line per folder that could not be made.
std::vector<std::string> CreateWorkingFolders(FileSystem& fs, const ProgramFolders& folders);

// Fixes AppFolder, creates Temp_Path and Unused Gauges when missing (reporting once through
// `frontend` any that cannot be made), then reads the settings file when there is one.
StartUpBranch RunStartUp(FileSystem& fs, ProgramFolders& folders, Frontend& frontend);

}  // namespace hb
