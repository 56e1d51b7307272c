// SweepUnusedGauges (the moving itself arrives with the removal work).
#include "inventory/unused_gauge_sweep.h"

namespace hb {

SweepResult SweepUnusedGauges(FileSystem& /*fs*/, const Module1& /*m*/,
                              const Inventory& /*inventory*/, Frontend& frontend) {
  frontend.SetStatus(kSweepStatus);
  return {};
}

}  // namespace hb
