// CreateWorkingFolders, for start-up and for the hbroom commands that back up or move files.
#include "app/working_folders.h"

#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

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

}  // namespace hb
