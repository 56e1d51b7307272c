// The entries of a variant that Wine lists but cannot open (a device name, a forbidden
// character, a trailing dot, a path too long, a name the code page cannot show): the Linux
// program still lists and removes such a variant, and says which entries the simulator cannot
// use, in the variant's line and in its plan.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

struct UnopenableEntry {
  std::string path;
  std::string reason;  // WhyWineCannotOpen's clause
  bool operator==(const UnopenableEntry&) const = default;
};

// The variant's aircraft folder when Wine cannot open it (then, unless it is named for a device,
// nothing inside is looked at); its aircraft.cfg, each entry a part's value names (by the name
// alone when it is not found), and each file in a part folder, in that order, each that Wine cannot
// open. A look-up that fails adds nothing.
std::vector<UnopenableEntry> EntriesWineCannotOpen(FileSystem& fs, const AircraftEntry& row);

// "Wine cannot open con.air (Wine takes its name for ...)", the entries joined with "; ", each
// named below `folder` when it lies there; empty for no entry.
std::string WineCannotOpenNote(const std::vector<UnopenableEntry>& entries,
                               const std::string& folder);

}  // namespace hb
