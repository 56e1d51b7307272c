// ForEachOnThreads.
#include "records/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace hb {

// Shares indexes out through one atomic counter, so a thread that finishes early takes the next
// piece, and the caller works too.
void ForEachOnThreads(std::size_t count, unsigned threads,
                      const std::function<void(std::size_t)>& work) {
  std::vector<std::exception_ptr> errors(count);
  std::atomic<std::size_t> next{0};
  const auto run = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        // Kept by index, since an exception leaving a thread's function would end the program.
        errors[i] = std::current_exception();
      }
    }
  };
  // One fewer than the threads asked for: 4 threads and 10 pieces start 3 helpers.
  const std::size_t helpers =
      std::min<std::size_t>(threads, count) > 1 ? std::min<std::size_t>(threads, count) - 1 : 0;
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < helpers; ++t) {
    pool.emplace_back(run);
  }
  run();
  for (std::thread& thread : pool) {
    thread.join();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
}

}  // namespace hb
