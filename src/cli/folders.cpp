// SetUpFolders: the same folders the program uses at start-up.
#include <ostream>

#include "app/settings_file.h"
#include "app/start_up.h"
#include "cli/commands.h"

namespace hb {

bool SetUpFolders(FileSystem& fs, const std::string& simOverride, Module1& m, std::ostream& err) {
  m.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  if (!simOverride.empty()) {
    m.SimFolder = simOverride;
    ResolveSimSubfolders(fs, m);
  } else if (!ReadSettingsFile(fs, m)) {
    err << "hbroom: no simulator folder: give --sim FOLDER or run where " << kSettingsFileName
        << " is\n";
    return false;
  }
  if (!fs.Exists(m.SimFolder) || !(fs.GetAttributes(m.SimFolder) & kAttrDirectory)) {
    err << "hbroom: the simulator folder " << m.SimFolder << " does not exist\n";
    return false;
  }
  return true;
}

}  // namespace hb
