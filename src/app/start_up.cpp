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

StartUpBranch RunStartUp(FileSystem& fs, Module1& m, Frontend& frontend) {
  m.AppFolder = AppFolderFrom(fs.CurrentDirectory());

  // An existing entry of that name, even a file, counts as present.
  std::string failures;
  for (const char* name : {kTempFolderName, kUnusedGaugesFolderName}) {
    const std::string path = JoinPath(m.AppFolder, name);
    try {
      if (!fs.LookUp(path, true)) {
        fs.CreateFolder(path);
      }
    } catch (const FileSystemError& error) {
      failures += "The working folder " + path + " could not be created: " + error.reason() + "\n";
    }
  }
  if (!failures.empty()) {
    frontend.Warn(failures + "Removals cannot make backup copies until it exists.");
  }

  if (!fs.LookUp(SettingsFilePath(m), false)) {
    return StartUpBranch::kSettingsWindow;
  }
  return ReadSettingsFile(fs, m) ? StartUpBranch::kSelectionWindow : StartUpBranch::kSettingsWindow;
}

}  // namespace hb
