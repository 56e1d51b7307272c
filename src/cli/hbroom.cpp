// hbroom: the usage text, the dispatch of the sub-commands, and the one place where a failure
// becomes a line on the error stream and an exit status.
#include "cli/hbroom.h"

#include <exception>
#include <ostream>

#include "app/version.h"
#include "cli/command_line.h"
#include "cli/commands.h"

namespace hb {

namespace {

const char* const kUsage =
    "Usage: hbroom COMMAND [OPTIONS]\n"
    "Removes one aircraft variant from a classic flight simulator without breaking the others.\n"
    "\n"
    "Commands:\n"
    "  inventory [--sim FOLDER] [--json]\n"
    "                            list the variants (or print both tables as JSON)\n"
    "  remove TITLE [--index N] [--gauges yes|no] [--yes] [--dry-run] [--json] [--sim FOLDER]\n"
    "                            remove one variant, backing up every file it deletes\n"
    "  sweep [--dry-run] [--yes] [--sim FOLDER]\n"
    "                            move gauges that no panel names into Unused Gauges\n"
    "  empty temp|unused [--yes] empty Temp_Path or Unused Gauges\n"
    "  --version                 print the version\n"
    "  --help                    print this text\n"
    "\n"
    "The working folders (Temp_Path, Unused Gauges, hbroom_set.cfg) are those of the current\n"
    "directory, as for the program itself.\n";

}  // namespace

int RunHbroom(FileSystem& fs, const std::vector<std::string>& args, std::istream& in,
              std::ostream& out, std::ostream& err, std::ostream& json) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  if (command == "--version") {
    out << "hbroom (Hangarbroom) " << kVersion << "\n";
    return 0;
  }
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  CliStreams io{in, out, err, json};
  try {
    if (command == "inventory") {
      return RunInventoryCommand(fs, rest, io);
    }
    if (command == "remove") {
      return RunRemoveCommand(fs, rest, io);
    }
    if (command == "sweep") {
      return RunSweepCommand(fs, rest, io);
    }
    if (command == "empty") {
      return RunEmptyCommand(fs, rest, io);
    }
  } catch (const UsageError& error) {
    err << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    // A failure no command reports itself still ends in one line and a failing status.
    err << "hbroom: " << error.what() << "\n";
    return 1;
  }
  err << "hbroom: unknown command '" << command << "' (try hbroom --help)\n";
  return 2;
}

}  // namespace hb
