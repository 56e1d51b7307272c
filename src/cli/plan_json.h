// WritePlanJson: the removal plan of `hbroom remove --json` as one JSON object on one line;
// WriteSetPlanJson: the same for several variants.
#pragma once

#include <iosfwd>

#include "platform/file_system.h"
#include "removal/removal_plan.h"
#include "removal/removal_set_plan.h"

namespace hb {

// The new text of aircraft.cfg is made again from the file through `fs`.
void WritePlanJson(FileSystem& fs, const RemovalPlan& plan, std::ostream& out);

// The plan of several variants: their titles, what stops them, the space they free, and each
// folder's plan as WritePlanJson writes it.
void WriteSetPlanJson(FileSystem& fs, const RemovalSetPlan& plan, std::ostream& out);

}  // namespace hb
