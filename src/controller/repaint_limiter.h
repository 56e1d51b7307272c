// RepaintLimiter: keeps changes that come faster than a person can read them to about 30
// repaints a second. Its clock can be replaced, so a test decides when time passes.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace hb {

class RepaintLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{33};

  // A zero interval makes every change due at once.
  void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }
  void SetClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

  // Whether a repaint now keeps to the rate.
  bool Due() const;
  // How long until Due, at least 1 ms when not due.
  std::chrono::milliseconds Remaining() const;
  // Records a repaint made now.
  void Painted() { last_ = clock_(); }
  // The next change is due at once.
  void Reset() { last_.reset(); }

 private:
  std::chrono::milliseconds interval_ = kInterval;
  std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
  std::optional<Clock::time_point> last_;
};

}  // namespace hb
