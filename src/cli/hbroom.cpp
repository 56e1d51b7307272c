// hbroom: dispatch of the sub-commands.
#include "cli/hbroom.h"

#include <ostream>

namespace hb {

namespace {

const char* const kUsage =
    "Usage: hbroom COMMAND [OPTIONS]\n"
    "Removes one aircraft variant from a classic flight simulator without breaking the others.\n"
    "\n"
    "Commands:\n"
    "  --version                 print the version\n"
    "  --help                    print this text\n";

}  // namespace

int RunHbroom(FileSystem& /*fs*/, const std::vector<std::string>& args, std::istream& /*in*/,
              std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  if (command == "--version") {
    out << "hbroom (Hangarbroom) 5.0\n";
    return 0;
  }
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  err << "hbroom: unknown command '" << command << "' (try hbroom --help)\n";
  return 2;
}

}  // namespace hb
