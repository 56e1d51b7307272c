// Start-up: the application folder, the two working folders, and which window comes next.
#include "app/start_up.h"

#include "app/settings_file.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

std::string AppFolderFrom(const std::string& currentDirectory) {
  std::string folder = currentDirectory;
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.pop_back();
  }
  return folder;
}

std::vector<std::string> CreateWorkingFolders(FileSystem& fs, const ProgramFolders& folders) {
  std::vector<std::string> failures;
  for (const char* name : {kTempFolderName, kUnusedGaugesFolderName}) {
    const std::string path = JoinPath(folders.AppFolder, name);
    try {
      if (!fs.LookUp(path, true)) {
        fs.CreateFolder(path);
      }
    } catch (const FileSystemError& error) {
      failures.push_back("The working folder " + path + " cannot be made: " + error.reason());
    }
  }
  return failures;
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
  return ReadSettingsFile(fs, folders) ? StartUpBranch::kSelectionWindow
                                       : StartUpBranch::kSettingsWindow;
}

}  // namespace hb
