// RepaintLimiter: the time check.
#include "controller/repaint_limiter.h"

#include <algorithm>

namespace hb {

bool RepaintLimiter::Due() const {
  return !last_ || clock_() - *last_ >= interval_;
}

std::chrono::milliseconds RepaintLimiter::Remaining() const {
  if (Due()) {
    return std::chrono::milliseconds(0);
  }
  // Rounded up, so a wait this long reaches Due: 4.2 ms left gives 5.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(interval_ - (clock_() - *last_));
  // The clock is read anew after Due, so left may be zero.
  return std::max(left, std::chrono::milliseconds(1));
}

}  // namespace hb
