// ReadOnlyHangar.
#include "cli/read_only_hangar.h"

#include "inventory/build_inventory.h"

namespace hb {

ReadOnlyHangar::ReadOnlyHangar(CliStreams streams)
    : io(streams), frontend(streams.in, streams.out, streams.err) {
  frontend.FixAnswer("", false);
}

// The folders have to be set up first, because the inventory is built from them; when that fails,
// the inventory is left as it was.
bool ReadOnlyHangar::Build(FileSystem& fs, const std::string& simOverride) {
  if (!SetUpFolders(fs, simOverride, folders, io.err)) {
    return false;
  }
  BuildInventory(fs, folders, inventory, frontend);
  return true;
}

}  // namespace hb
