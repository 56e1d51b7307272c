// GenerateHangar: writes a synthetic simulator folder (Aircraft and Gauges) of a given size,
// the same bytes for the same seed, with the shapes real hangars have: several variants per
// aircraft folder, shared and exclusive part folders, panels borrowing others through alias=,
// gauge lines of every form, and some files with LF-only line ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hangar {

struct HangarShape {
  std::string out;  // the simulator folder to write; created when missing
  int folders = 100;
  int variantsPerFolder = 4;
  int gauges = 200;
  std::uint64_t seed = 1;
};

struct GeneratedHangar {
  int variants = 0;  // aircraft sections written, all with a title
  int panels = 0;    // panel.cfg files written
  int borrowingPanels = 0;
  std::vector<std::string> titles;       // in the order each aircraft.cfg holds them
  std::vector<std::string> lfOnlyFiles;  // relative to `out`, written with "/"
};

// Throws std::runtime_error when a file cannot be written.
GeneratedHangar GenerateHangar(const HangarShape& shape);

}  // namespace hangar
