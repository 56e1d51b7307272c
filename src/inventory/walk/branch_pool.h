// BranchPool: fetches the branches of a walk (fetched_branch.h) on a few threads, in the walk's
// order and a bounded way ahead of it, and hands each to the walk when it gets there.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "inventory/walk/fetched_branch.h"
#include "platform/file_system.h"

namespace hb {

struct BranchRoot {
  std::string folder;  // with a separator at the end
  bool throughLink = false;
};

class BranchPool {
 public:
  // `threads` beyond the walk's own; none fetches every branch on the walk's thread when it is
  // taken. `fs` must allow concurrent reads when there are threads.
  BranchPool(FileSystem& fs, std::string walkRoot, std::string pattern, unsigned threads);
  // Stops the threads; branches not taken are dropped.
  ~BranchPool();
  BranchPool(const BranchPool&) = delete;
  BranchPool& operator=(const BranchPool&) = delete;

  // The branches the walk will take, in its order; threads start fetching them at once. Once.
  void Start(std::vector<BranchRoot> roots);
  // Branch `index` of Start's list: fetched here if no thread has begun it, else waited for,
  // fetching later branches meanwhile. Each index is taken once, in increasing order.
  FetchedBranch Take(std::size_t index);
  // Runs `change`, a change the walk makes to the disk, while no thread fetches: Windows renames
  // nothing over a file another thread holds open, so a repair would fail where the walk on one
  // thread makes it. What `change` throws reaches the caller, the threads going on as before.
  void WhileNoneFetches(const std::function<void()>& change);

 private:
  enum class State { kWaiting, kFetching, kDone };
  struct Slot {
    State state = State::kWaiting;
    FetchedBranch branch;
  };

  FetchedBranch Fetch(std::size_t index);
  // Whether a branch may be begun now, within the bounds ahead of the walk. Under the mutex.
  bool MayBegin() const;
  // The next branch a thread may begin, or false when it should end.
  bool NextForThread(std::size_t& index);
  // Keeps a fetched branch for the walk. Under the mutex.
  void Store(std::size_t index, FetchedBranch branch);
  void Work();

  FileSystem& fs_;
  const std::string walkRoot_;
  const std::string pattern_;
  const unsigned threadCount_;
  std::vector<BranchRoot> roots_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool paused_ = false;        // no branch is begun while the walk changes the disk
  unsigned fetching_ = 0;      // threads in a fetch now
  std::size_t next_ = 0;       // the first branch no one has begun
  std::size_t taken_ = 0;      // the branch the walk takes next
  std::size_t heldBytes_ = 0;  // of branches fetched and not taken yet
};

}  // namespace hb
