// VariantPlace: where a variant is written; VariantTip: the text of a line's tooltip in both
// window sets, that place and what of the variant Wine cannot open.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// Where a variant is written: its aircraft.cfg below the simulator folder and its section's
// header, "Aircraft/Cessna_172/aircraft.cfg, [fltsim.2]" (with the platform's separator).
std::string VariantPlace(const ProgramFolders& folders, const AircraftEntry& row);

// VariantPlace, then "; " and WineCannotOpenNote when Wine cannot open an entry of the variant.
std::string VariantTip(FileSystem& fs, const ProgramFolders& folders, const AircraftEntry& row);

}  // namespace hb
