// WritePlanJson: the removal plan of `hbroom remove --json` as one JSON object on one line.
#pragma once

#include <iosfwd>

#include "platform/file_system.h"
#include "removal/removal_plan.h"

namespace hb {

// The new text of aircraft.cfg is made again from the file through `fs`.
void WritePlanJson(FileSystem& fs, const RemovalPlan& plan, std::ostream& out);

}  // namespace hb
