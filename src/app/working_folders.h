// The two working folders beside the program: Temp_Path holds the backups of every removal,
// Unused Gauges the gauges the sweep moved out of the simulator.
#pragma once

#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kTempFolderName = "Temp_Path";
inline constexpr const char* kUnusedGaugesFolderName = "Unused Gauges";

// Creates Temp_Path and Unused Gauges in AppFolder when missing (an existing entry of that name,
// even a file, counts as present). Returns one line per folder that could not be made.
std::vector<std::string> CreateWorkingFolders(FileSystem& fs, const ProgramFolders& folders);

}  // namespace hb
