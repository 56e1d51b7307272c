// hbroom settings: the settings file written from the command line, as NEXT STEP writes it.
#include <ostream>

#include "app/settings_file.h"
#include "app/sim_version.h"
#include "app/start_up.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "forms/program_forms.h"

namespace hb {

int RunSettingsCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kSettingsCommand, args);
  if (!parsed.Has("--sim")) {
    io.err << "hbroom settings: which simulator folder? give --sim FOLDER\n";
    return kExitUsage;
  }
  // Checked as every other command checks it, so that what is written is a folder they take;
  // the window asks instead, since its user can look at the folder at once.
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return kExitUsage;
  }
  // Stored as given, as the settings window stores it (a drive root without its separator),
  // unless relative: the file must name the same folder from anywhere.
  const std::string given = forms::WithoutRootSeparator(parsed.Value("--sim"));
  const bool absolute =
      given.starts_with('/') || given.starts_with('\\') || (given.size() >= 2 && given[1] == ':');
  if (absolute) {
    folders.SimFolder = given;
  }
  folders.SimVersion = parsed.Has("--version")
                           ? static_cast<std::uint8_t>(std::stoi(parsed.Value("--version")))
                           : kFirstSimVersion;
  WriteSettingsFile(fs, folders);
  io.out << forms::kSettingsSaved << "\n";
  return kExitDone;
}

}  // namespace hb
