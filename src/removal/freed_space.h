// FreedSpace: what a removal frees on the disk, the files its plan deletes summed as the volume
// counts them (whole clusters), for its confirmation and for hbroom remove --dry-run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "removal/removal_plan.h"

namespace hb {

struct FreedSpace {
  std::uint64_t bytes = 0;
  std::size_t files = 0;
};

// The files the plan deletes: aircraft.cfg when no other variant is left in it, the parts it
// removes and what the folder's removal finds besides them. The gauges are left out, since
// their own question decides them later; a plan that cannot go ahead frees nothing. A file that
// cannot be looked at counts as a file of no bytes.
FreedSpace SpaceFreed(FileSystem& fs, const RemovalPlan& plan);

// "Removing frees 43.2 MB (212 files)": bytes under 1 KB as they are, larger sizes in KB, MB or
// GB of 1024, to one decimal.
std::string FreedSpaceText(const FreedSpace& freed);

}  // namespace hb
