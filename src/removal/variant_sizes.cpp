// SpaceFreedByLine: the lines grouped by aircraft folder, the groups shared out among threads as
// each takes the next, so that the plans of one folder read its aircraft.cfg and the way to its
// backup folder once.
#include "removal/variant_sizes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/path_key.h"
#include "platform/worker_threads.h"
#include "removal/plan_index.h"
#include "removal/read_once_file_system.h"
#include "removal/removal_plan.h"

namespace hb {

namespace {

// The list lines of each aircraft folder, the folders in the order of their first line.
std::vector<std::vector<std::size_t>> LinesByFolder(const Inventory& inventory) {
  std::vector<std::vector<std::size_t>> groups;
  std::unordered_map<std::string, std::size_t> groupOf;
  const std::vector<std::size_t>& rows = inventory.ListRows();
  const std::string* lastFolder = nullptr;
  std::size_t lastGroup = 0;
  for (std::size_t line = 0; line < rows.size(); ++line) {
    const std::string& folder = inventory.AircraftTable()[rows[line]].Folder;
    // The lines of one folder mostly follow one another: a spelling met just before needs no key.
    if (lastFolder == nullptr || *lastFolder != folder) {
      const auto [it, added] = groupOf.emplace(PathKey(folder).text(), groups.size());
      if (added) {
        groups.emplace_back();
      }
      lastFolder = &folder;
      lastGroup = it->second;
    }
    groups[lastGroup].push_back(line);
  }
  return groups;
}

}  // namespace

std::vector<FreedSpace> SpaceFreedByLine(FileSystem& fs, const ProgramFolders& folders,
                                         const Inventory& inventory) {
  std::vector<FreedSpace> freed(inventory.ListRows().size());
  const std::vector<std::vector<std::size_t>> groups = LinesByFolder(inventory);
  const PlanIndex index(inventory);
  PlacedInventory placed(fs, inventory);
  std::atomic<std::size_t> next = 0;
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      ReadOnceFileSystem disk(fs);
      PlanContext context(disk, placed);
      for (std::size_t group = next++; group < groups.size(); group = next++) {
        for (const std::size_t line : groups[group]) {
          freed[line] = SpaceFreed(
              disk, PlanRemoval(disk, folders, index, context, line, PlanScope::kWhatGoes));
        }
        disk.Forget();
      }
    } catch (...) {
      // The other threads finish the folders they took; the first failure reaches the caller.
      next = groups.size();
      const std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) {
        failure = std::current_exception();
      }
    }
  };
  // A plan's queries are all reads, but they reach beyond the few that ConcurrentReads promises.
  const std::size_t threads =
      fs.ConcurrentChanges() ? std::min<std::size_t>(WorkerThreadCount(), groups.size()) : 1;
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

LineSizes::LineSizes(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory)
    : fs_(fs),
      folders_(folders),
      index_(inventory),
      placed_(fs, inventory),
      context_(fs, placed_) {}

std::optional<FreedSpace> LineSizes::Of(std::size_t line) {
  const RemovalPlan plan = PlanRemoval(fs_, folders_, index_, context_, line, PlanScope::kWhatGoes);
  if (!plan.blocker.empty()) {
    return std::nullopt;
  }
  return SpaceFreed(fs_, plan);
}

}  // namespace hb
