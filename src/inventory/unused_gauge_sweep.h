// SweepUnusedGauges: moves every gauge file of the Gauges folder that no panel names into
// Unused Gauges, each copied before it is deleted.
#pragma once

#include "app/frontend.h"
#include "app/module1.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kAskSweep =
    "Do you want to remove the unused gauges files?. (NOTE: The unused gauges files that were "
    "removed will going to be saved in the UNUSED GAUGES folder.)";
inline constexpr const char* kSweepStatus = "Searching and Removing Unused Gauges Files";

SweepResult SweepUnusedGauges(FileSystem& fs, const Module1& m, const Inventory& inventory,
                              Frontend& frontend);

}  // namespace hb
