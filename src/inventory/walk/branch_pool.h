// BranchPool: fetches the branches of a walk (fetched_branch.h) on a few threads, in the walk's
// order and a bounded way ahead of it, and hands each to the walk when it gets there.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/program_folders.h"
#include "inventory/walk/fetched_branch.h"
#include "inventory/walk/listed_names.h"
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
  // With `folders`, the threads also ask where the aliases of the branches' panels may lead,
  // spelling them with `names` as the walk will (AskAhead).
  void Start(std::vector<BranchRoot> roots, const ProgramFolders* folders = nullptr,
             ListedNames names = {});
  // Branch `index` of Start's list: fetched here if no thread has begun it, else waited for,
  // fetching later branches meanwhile. Each index is taken once, in increasing order.
  FetchedBranch Take(std::size_t index);
  // Each folder listed and file read is stamped first (FetchedBranch::seen). Before Start.
  void StampWhatIsRead() { stamp_ = true; }
  // Takes a branch the walk has gone through, to be freed by a thread rather than the walk.
  void Discard(FetchedBranch branch);
  // Runs `change`, a change the walk makes to the disk, while no thread fetches: Windows renames
  // nothing over a file another thread holds open, so a repair would fail where the walk on one
  // thread makes it. What `change` throws reaches the caller, the threads going on as before.
  void WhileNoneFetches(const std::function<void()>& change);

 private:
  enum class State { kWaiting, kFetching, kDone };
  // A slot per branch of the walk, so the branch is held only from its fetch to its taking.
  struct Slot {
    State state = State::kWaiting;
    std::unique_ptr<FetchedBranch> branch;
  };

  FetchedBranch Fetch(std::size_t index);
  // Whether a branch may be begun now, within the bounds ahead of the walk. Under the mutex.
  bool MayBegin() const;
  // The next branch a thread may begin, or false when it should end.
  bool NextForThread(std::size_t& index);
  // Keeps a fetched branch for the walk. Under the mutex; true when the walk is to be woken.
  bool Store(std::size_t index, FetchedBranch branch);
  // Wakes a waiting thread, if one waits and may begin a branch now. Under the mutex.
  void WakeAThread();
  void Work();

  FileSystem& fs_;
  const std::string walkRoot_;
  const std::string pattern_;
  const unsigned threadCount_;
  std::vector<BranchRoot> roots_;
  const ProgramFolders* folders_ = nullptr;
  bool stamp_ = false;
  ListedNames names_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;
  std::vector<FetchedBranch> spent_;  // discarded, for the next thread to free

  std::mutex mutex_;
  // Each side is woken only when it waits for what changed: a wake-up for nothing is a switch
  // of threads, and there are several per branch otherwise.
  std::condition_variable threadsWake_;  // a branch may be begun, or the pool stops
  std::condition_variable walkWakes_;    // the branch the walk waits for is fetched, or none is
  unsigned threadsWaiting_ = 0;
  bool walkWaits_ = false;
  bool stopping_ = false;
  bool paused_ = false;        // no branch is begun while the walk changes the disk
  unsigned fetching_ = 0;      // threads in a fetch now
  std::size_t next_ = 0;       // the first branch no one has begun
  std::size_t taken_ = 0;      // the branch the walk takes next
  std::size_t heldBytes_ = 0;  // of branches fetched and not taken yet
};

}  // namespace hb
