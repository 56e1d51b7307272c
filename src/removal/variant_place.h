// VariantPlace: where a variant is written, the text of a line's tooltip in both window sets.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// Where a variant is written: its aircraft.cfg below the simulator folder and its section's
// header, "Aircraft/Cessna_172/aircraft.cfg, [fltsim.2]" (with the platform's separator).
std::string VariantPlace(const ProgramFolders& folders, const AircraftEntry& row);

}  // namespace hb
