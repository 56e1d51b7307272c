// hbroom inventory (being built).
#include <ostream>

#include "cli/commands.h"

namespace hb {

int RunInventoryCommand(FileSystem&, const std::vector<std::string>&, CliStreams io) {
  io.err << "hbroom: inventory is not available yet\n";
  return 2;
}

}  // namespace hb
