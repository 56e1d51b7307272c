// SaveSimFolder.
#include "forms/settings_step.h"

#include "app/settings_file.h"
#include "forms/program_forms.h"
#include "platform/file_system_error.h"

namespace hb::forms {

bool SaveSimFolder(FileSystem& fs, ProgramFolders& folders, const std::string& folder,
                   Frontend& frontend) {
  if (folder.empty()) {
    frontend.Warn(kNotSimFolderWarning);
    return false;
  }
  folders.SimFolder = folder;
  try {
    WriteSettingsFile(fs, folders);
  } catch (const FileSystemError& error) {
    frontend.ReportError(kSettingsNotWritten + std::string(error.what()));
    return false;
  }
  // The file keeps the folder as given; this run works on the folder it leads to.
  folders.SimFolder = SimFolderOnDisk(folders.SimFolder);
  ResolveSimSubfolders(fs, folders);
  TrimAircraftFolder(folders);
  frontend.Inform(kSettingsSaved);
  return true;
}

}  // namespace hb::forms
