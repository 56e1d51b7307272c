// SpaceFreedByLine: one plan per line, the lines shared out among threads as each takes the next.
#include "removal/variant_sizes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/folder_relations.h"
#include "platform/worker_threads.h"
#include "removal/plan_index.h"
#include "removal/removal_plan.h"

namespace hb {

std::vector<FreedSpace> SpaceFreedByLine(FileSystem& fs, const ProgramFolders& folders,
                                         const Inventory& inventory) {
  const std::size_t lines = inventory.ListRows().size();
  std::vector<FreedSpace> freed(lines);
  const PlanIndex index(inventory);
  std::atomic<std::size_t> next = 0;
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      FolderRelations relations(fs);
      for (std::size_t line = next++; line < lines; line = next++) {
        freed[line] =
            SpaceFreed(fs, PlanRemoval(fs, folders, index, relations, line, PlanScope::kWhatGoes));
      }
    } catch (...) {
      // The other threads finish the lines they took; the first failure reaches the caller.
      next = lines;
      const std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) {
        failure = std::current_exception();
      }
    }
  };
  // A plan's queries are all reads, but they reach beyond the few that ConcurrentReads promises.
  const std::size_t threads =
      fs.ConcurrentChanges() ? std::min<std::size_t>(WorkerThreadCount(), lines) : 1;
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    helpers.emplace_back(work);
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
  return freed;
}

}  // namespace hb
