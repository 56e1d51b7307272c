// The hbroom sub-commands and what they share: the working folder, the simulator folder from
// --sim or hbroom_set.cfg, and a console frontend.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "records/restore_removal.h"

namespace hb {

// hbroom's exit statuses.
enum ExitStatus : int {
  kExitDone = 0,
  kExitFailed = 1,    // the removal's error message, something left behind, another failure
  kExitUsage = 2,     // bad arguments, no such variant, no simulator or Aircraft folder
  kExitDeclined = 3,  // a question answered No (or not at all) ended the command
  kExitFindings = 4,  // hbroom check found something that will not load or is wasted
};

// `out` and `err` take text in the code page; `json` is the same output as `out` for JSON, which
// is UTF-8 already and must reach it byte for byte.
struct CliStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::ostream& json;
};

// Whether `path` is written from the current directory: no root, no drive letter.
bool IsRelative(const std::string& path);

// Sets AppFolder from the current directory and SimFolder from `simOverride` or the settings
// file there, then resolves the sub-folders. Returns false (with a one-line message on err)
// when there is no simulator folder or it does not exist.
bool SetUpFolders(FileSystem& fs, const std::string& simOverride, ProgramFolders& folders,
                  std::ostream& err);

int RunInventoryCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunRemoveCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunSweepCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunEmptyCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunRestoreCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunRecoverCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunSettingsCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunPreviewCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
int RunCheckCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);

// Before a command that changes files: a removal or restore cut short, of the simulator folders
// `which` says, must be finished or rolled back first. Says so on `err`, naming each with the
// commands that do it, and returns true.
bool RefuseWhileUnfinished(FileSystem& fs, const ProgramFolders& folders, std::ostream& err,
                           RecordsOf which = RecordsOf::kThisSimFolder);

}  // namespace hb
