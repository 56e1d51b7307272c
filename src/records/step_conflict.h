// StepConflict: what a step throws when the disk is not as it expects.
#pragma once

#include <string>

namespace hb {

struct StepConflict {
  std::string detail;
};

}  // namespace hb
