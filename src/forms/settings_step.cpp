// SaveSimFolder.
#include "forms/settings_step.h"

#include "app/settings_file.h"
#include "forms/program_forms.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb::forms {

namespace {

// What keeps `folder` from being a simulator's main folder, or nothing.
std::string SimFolderFault(FileSystem& fs, const std::string& folder) {
  try {
    // Existence is tested first, so attributes are read only for a folder that is there. A plain
    // file counts as not existing.
    if (!fs.Exists(folder) || (fs.GetAttributes(folder) & kAttrDirectory) == 0) {
      return "does not exist";
    }
    const std::optional<std::string> aircraft = fs.LookUp(JoinPath(folder, "Aircraft"), true);
    // Joins the name LookUp returned rather than the literal, and turns down a file called
    // Aircraft.
    if (!aircraft || (fs.GetAttributes(JoinPath(folder, *aircraft)) & kAttrDirectory) == 0) {
      return "has no Aircraft folder";
    }
  } catch (const FileSystemError& error) {
    return std::string("cannot be looked at (") + error.what() + ")";
  }
  // Empty means no fault; the other results are verb phrases that SimFolderDoubt puts after the
  // folder's name.
  return {};
}

}  // namespace

bool SaveSimFolder(FileSystem& fs, ProgramFolders& folders, const std::string& folder,
                   Frontend& frontend) {
  if (folder.empty()) {
    frontend.Warn(kNotSimFolderWarning);
    return false;
  }
  // Yes leaves before folders is touched. No falls through, and the doubtful folder is saved all
  // the same.
  if (const std::string why = SimFolderFault(fs, SimFolderOnDisk(folder)); !why.empty()) {
    if (frontend.Ask(SimFolderDoubt(folder, why))) {
      return false;
    }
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
  // Must come after SimFolder has been changed to its form on disk, since the subfolders are
  // resolved from these folders.
  ResolveSimSubfolders(fs, folders);
  TrimAircraftFolder(folders);
  frontend.Inform(kSettingsSaved);
  return true;
}

}  // namespace hb::forms
