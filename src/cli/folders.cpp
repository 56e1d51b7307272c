// SetUpFolders: the same folders the program uses at start-up.
#include <ostream>

#include "app/aircraft_folder_check.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "cli/commands.h"

namespace hb {

bool SetUpFolders(FileSystem& fs, const std::string& simOverride, ProgramFolders& folders,
                  std::ostream& err) {
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  if (!simOverride.empty()) {
    folders.SimFolder = SimFolderOnDisk(simOverride);
    ResolveSimSubfolders(fs, folders);
  } else if (!ReadSettingsFile(fs, folders)) {
    err << "hbroom: no simulator folder: give --sim FOLDER or run where " << kSettingsFileName
        << " is\n";
    return false;
  }
  TrimAircraftFolder(folders);
  if (!fs.Exists(folders.SimFolder) || !(fs.GetAttributes(folders.SimFolder) & kAttrDirectory)) {
    err << "hbroom: the simulator folder " << folders.SimFolder << " does not exist\n";
    return false;
  }
  if (const std::string missing = NoAircraftFolderMessage(fs, folders); !missing.empty()) {
    err << "hbroom: " << missing << "\n";
    return false;
  }
  return true;
}

}  // namespace hb
