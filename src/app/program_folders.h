// The five values the whole program shares.
#pragma once

#include <cstdint>
#include <string>

namespace hb {

struct ProgramFolders {
  std::string AppFolder;        // the current directory at start-up, no trailing separator
  std::uint8_t SimVersion = 0;  // a code of kSimVersions (sim_version.h); stored, never acted on
  std::string SimFolder;        // the simulator's main folder; a drive root is stored as C:
  std::string GaugesFolder;     // SimFolder, separator, on-disk name of its Gauges entry
  std::string AircraftFolder;   // the same for Aircraft
};

}  // namespace hb
