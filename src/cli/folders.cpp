// SetUpFolders: the same folders the program uses at start-up.
#include <ostream>

#include "app/aircraft_folder_check.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "cli/commands.h"
#include "platform/folder_relations.h"

namespace hb {

bool IsRelative(const std::string& path) {
  return !path.empty() && path[0] != '/' && path[0] != '\\' &&
         !(path.size() >= 2 && path[1] == ':');
}

namespace {

// A relative simulator folder names another one once the current directory changes, and a
// removal's record must restore from anywhere: the folders become absolute.
void MakeAbsolute(FileSystem& fs, ProgramFolders& folders) {
  if (!IsRelative(folders.SimFolder)) {
    return;
  }
  const std::string relative = folders.SimFolder;
  folders.SimFolder = FolderRelations(fs).Resolve(relative);
  for (std::string* sub : {&folders.GaugesFolder, &folders.AircraftFolder}) {
    if (sub->compare(0, relative.size(), relative) == 0) {
      *sub = folders.SimFolder + sub->substr(relative.size());
    }
  }
}

}  // namespace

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
  MakeAbsolute(fs, folders);
  return true;
}

}  // namespace hb
