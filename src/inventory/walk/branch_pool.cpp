// BranchPool.
#include "inventory/walk/branch_pool.h"

#include "inventory/walk/ask_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace hb {

namespace {

// How far ahead of the walk the threads may fetch: enough branches a thread that a slow one
// (a large aircraft.cfg) does not hold the others up, and no new branch while those fetched and
// not taken hold this many bytes, so a hangar of large files is not read into memory whole
// before the walk gets to it.
constexpr std::size_t kBranchesAheadPerThread = 16;
constexpr std::size_t kHeldBytes = 32u << 20;

}  // namespace

BranchPool::BranchPool(FileSystem& fs, std::string walkRoot, std::string pattern, unsigned threads)
    : fs_(fs),
      walkRoot_(std::move(walkRoot)),
      pattern_(std::move(pattern)),
      threadCount_(threads) {}

BranchPool::~BranchPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  threadsWake_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
}

void BranchPool::Start(std::vector<BranchRoot> roots, const ProgramFolders* folders,
                       ListedNames names) {
  roots_ = std::move(roots);
  folders_ = folders;
  names_ = std::move(names);
  slots_.resize(roots_.size());
  // A thread for a single branch would only wait beside the walk.
  if (roots_.size() < 2) {
    return;
  }
  const std::size_t count = std::min<std::size_t>(threadCount_, roots_.size());
  for (std::size_t i = 0; i < count; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: the walk fetches what they do not
    }
  }
}

FetchedBranch BranchPool::Fetch(std::size_t index) {
  // Each branch is fetched once, so its root's path is not kept beyond its fetch.
  const BranchRoot root = std::move(roots_[index]);
  try {
    FetchedBranch branch =
        FetchBranch(fs_, root.folder, root.throughLink, walkRoot_, pattern_, stamp_);
    ParseFetched(branch);
    AskAhead(fs_, folders_, names_, stamp_, branch);
    return branch;
  } catch (...) {
    // Whatever went wrong, the walk asks the disk itself and meets it there, in its order.
    return {};
  }
}

bool BranchPool::MayBegin() const {
  const std::size_t ahead = kBranchesAheadPerThread * std::max<std::size_t>(threadCount_, 1);
  return !paused_ && next_ < roots_.size() && next_ < taken_ + ahead &&
         (heldBytes_ < kHeldBytes || next_ == taken_);
}

bool BranchPool::NextForThread(std::size_t& index) {
  std::unique_lock<std::mutex> lock(mutex_);
  ++threadsWaiting_;
  threadsWake_.wait(lock, [&] { return stopping_ || next_ >= roots_.size() || MayBegin(); });
  --threadsWaiting_;
  if (stopping_ || next_ >= roots_.size()) {
    return false;
  }
  index = next_++;
  slots_[index].state = State::kFetching;
  ++fetching_;
  // Room for more: the next thread goes on, rather than wait for the walk to take a branch.
  WakeAThread();
  return true;
}

void BranchPool::WakeAThread() {
  if (threadsWaiting_ > 0 && MayBegin()) {
    threadsWake_.notify_one();
  }
}

bool BranchPool::Store(std::size_t index, FetchedBranch branch) {
  heldBytes_ += branch.bytes;
  slots_[index].branch = std::make_unique<FetchedBranch>(std::move(branch));
  slots_[index].state = State::kDone;
  return walkWaits_ && (index == taken_ || (paused_ && fetching_ == 0));
}

void BranchPool::Discard(FetchedBranch branch) {
  if (threads_.empty()) {
    return;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  spent_.push_back(std::move(branch));
}

void BranchPool::Work() {
  std::size_t index = 0;
  while (NextForThread(index)) {
    std::vector<FetchedBranch> spent;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      spent.swap(spent_);
    }
    spent.clear();
    FetchedBranch branch = Fetch(index);
    bool wakeWalk = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --fetching_;
      wakeWalk = Store(index, std::move(branch));
    }
    if (wakeWalk) {
      walkWakes_.notify_one();
    }
  }
}

FetchedBranch BranchPool::Take(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  taken_ = index;
  WakeAThread();
  Slot& slot = slots_[index];
  if (slot.state == State::kWaiting) {
    // No thread has begun it: the walk fetches it itself rather than wait.
    next_ = std::max(next_, index + 1);
    slot.state = State::kFetching;
    lock.unlock();
    return Fetch(index);
  }
  // While a thread fetches it, the walk fetches a later branch rather than wait idle.
  while (slot.state != State::kDone) {
    if (MayBegin()) {
      const std::size_t later = next_++;
      slots_[later].state = State::kFetching;
      lock.unlock();
      FetchedBranch branch = Fetch(later);
      lock.lock();
      Store(later, std::move(branch));
      continue;
    }
    walkWaits_ = true;
    walkWakes_.wait(lock);
    walkWaits_ = false;
  }
  FetchedBranch branch = std::move(*slot.branch);
  slot.branch.reset();
  heldBytes_ -= branch.bytes;
  WakeAThread();
  return branch;
}

}  // namespace hb

namespace hb {

void BranchPool::WhileNoneFetches(const std::function<void()>& change) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    paused_ = true;
    while (fetching_ != 0) {
      walkWaits_ = true;
      walkWakes_.wait(lock);
      walkWaits_ = false;
    }
  }
  const auto resume = [this] {
    const std::lock_guard<std::mutex> lock(mutex_);
    paused_ = false;
    WakeAThread();
  };
  try {
    change();
  } catch (...) {
    resume();
    throw;
  }
  resume();
}

}  // namespace hb
