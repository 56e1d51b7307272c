// Start-up: the application folder, the working folders, and which window comes next.
#include "app/start_up.h"

#include "app/settings_file.h"
#include "app/working_folders.h"

namespace hb {

// Settles AppFolder first, because the working folders and the settings file are both looked up
// beneath it; a folder that cannot be made only warns, and start-up goes on.
std::string AppFolderFrom(const std::string& currentDirectory) {
  std::string folder = currentDirectory;
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return folder;
}

StartUpBranch RunStartUp(FileSystem& fs, ProgramFolders& folders, Frontend& frontend) {
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());

  const std::vector<std::string> failures = CreateWorkingFolders(fs, folders);
  if (!failures.empty()) {
    std::string text;
    for (const std::string& line : failures) {
      text += line + "\n";
    }
    frontend.Warn(text + "Removals stop before changing anything while no backup can be made.");
  }

  if (!fs.LookUp(SettingsFilePath(folders), false)) {
    return StartUpBranch::kSettingsWindow;
  }
  if (!ReadSettingsFile(fs, folders)) {
    return StartUpBranch::kSettingsWindow;
  }
  // Must follow ReadSettingsFile, which sets AircraftFolder, ending in a separator when no
  // Aircraft entry exists.
  TrimAircraftFolder(folders);
  return StartUpBranch::kSelectionWindow;
}

}  // namespace hb
