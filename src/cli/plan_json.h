// WritePlanJson: the removal plan of `hbroom remove --json` as one JSON object on one line.
#pragma once

#include <iosfwd>

#include "removal/removal_plan.h"

namespace hb {

void WritePlanJson(const RemovalPlan& plan, std::ostream& out);

}  // namespace hb
