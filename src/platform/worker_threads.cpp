// WorkerThreadCount.
#include "platform/worker_threads.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace hb {

namespace {

// Picks the thread count: a usable HB_THREADS wins, else the core count held between 1 and
// kDefaultMost. ParseCount answers 0 for text it refuses, which makes WorkerThreadCount fall
// through to the cores.
constexpr unsigned kDefaultMost = 8;
constexpr unsigned kGivenMost = 64;

// A whole number from 1 to kGivenMost, or 0.
unsigned ParseCount(std::string_view text) {
  // Two digits at most keep the sum below 100, so it cannot overflow; "008" is refused as well.
  if (text.empty() || text.size() > 2) {
    return 0;
  }
  unsigned count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return 0;
    }
    count = count * 10 + static_cast<unsigned>(c - '0');
  }
  return count <= kGivenMost ? count : 0;
}

}  // namespace

unsigned WorkerThreadCount() {
  if (const char* given = std::getenv("HB_THREADS")) {
    if (const unsigned count = ParseCount(given)) {
      return count;
    }
  }
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultMost);
}

}  // namespace hb
