// SweepUnusedGauges: moves every gauge file of the Gauges folder that no panel names into
// Unused Gauges, each copied before it is deleted.
#pragma once

#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/build_inventory.h"
#include "inventory/gauge_use_index.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kAskSweep =
    "Do you want to remove the unused gauges files?. (NOTE: The unused gauges files that were "
    "removed will going to be saved in the UNUSED GAUGES folder.)";
inline constexpr const char* kSweepStatus = "Searching and Removing Unused Gauges Files";

// The index of every panel's gauge list, built once per sweep.
GaugeUseIndex IndexGaugeLists(const Inventory& inventory);

// The base name of a sweep candidate (a name ending in .gau, .zip or .cab in any letter case),
// or false when the name is no candidate.
bool GaugeCandidateBase(const std::string& fileName, std::string& base);

// The files the sweep would move, in listing order, without moving anything.
std::vector<std::string> ListUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                                          const Inventory& inventory);

SweepResult SweepUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                              const Inventory& inventory, Frontend& frontend);

}  // namespace hb
