// hbroom remove, sweep and empty (being built).
#include <ostream>

#include "cli/commands.h"

namespace hb {

int RunRemoveCommand(FileSystem&, const std::vector<std::string>&, CliStreams io) {
  io.err << "hbroom: remove is not available yet\n";
  return 2;
}

int RunSweepCommand(FileSystem&, const std::vector<std::string>&, CliStreams io) {
  io.err << "hbroom: sweep is not available yet\n";
  return 2;
}

int RunEmptyCommand(FileSystem&, const std::vector<std::string>&, CliStreams io) {
  io.err << "hbroom: empty is not available yet\n";
  return 2;
}

}  // namespace hb
