// NoAircraftFolderMessage.
#include "app/aircraft_folder_check.h"

#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

// Looks the entry up under SimFolder, then reads the attributes under the name the lookup
// returned; a plain file named Aircraft fails the directory test and gets the message, as a
// missing entry does.
std::string NoAircraftFolderMessage(FileSystem& fs, const ProgramFolders& folders) {
  try {
    const std::string asked = JoinPath(folders.SimFolder, "Aircraft");
    if (const std::optional<std::string> stored = fs.LookUp(asked, true)) {
      if (fs.GetAttributes(JoinPath(folders.SimFolder, *stored)) & kAttrDirectory) {
        return {};
      }
    }
  } catch (const FileSystemError&) {
    return {};
  }
  return "No Aircraft folder was found in " + folders.SimFolder + ".";
}

}  // namespace hb
