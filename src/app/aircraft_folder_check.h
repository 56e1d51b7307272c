// The one word the program says when the simulator folder holds no Aircraft folder (a wrong
// choice in the settings window, or a settings file whose folder has gone since): without it
// the list is simply empty.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

// "No Aircraft folder was found in <SimFolder>." when SimFolder holds no folder named Aircraft
// (in any letter case); empty when it does, or when the disk cannot tell, since the walk then
// records the folder it could not read.
std::string NoAircraftFolderMessage(FileSystem& fs, const ProgramFolders& folders);

}  // namespace hb
