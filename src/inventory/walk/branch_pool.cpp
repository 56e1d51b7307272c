// BranchPool.
#include "inventory/walk/branch_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace hb {

namespace {

// How far ahead of the walk the threads may fetch: a few branches a thread, and no new branch
// while those fetched and not taken hold this many bytes, so a hangar of large files is not
// read into memory whole before the walk gets to it.
constexpr std::size_t kBranchesAheadPerThread = 4;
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
  changed_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
}

void BranchPool::Start(std::vector<BranchRoot> roots) {
  roots_ = std::move(roots);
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
  const BranchRoot& root = roots_[index];
  try {
    return FetchBranch(fs_, root.folder, root.throughLink, walkRoot_, pattern_);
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
  changed_.wait(lock, [&] { return stopping_ || next_ >= roots_.size() || MayBegin(); });
  if (stopping_ || next_ >= roots_.size()) {
    return false;
  }
  index = next_++;
  slots_[index].state = State::kFetching;
  ++fetching_;
  return true;
}

void BranchPool::Store(std::size_t index, FetchedBranch branch) {
  heldBytes_ += branch.bytes;
  slots_[index].branch = std::move(branch);
  slots_[index].state = State::kDone;
}

void BranchPool::Work() {
  std::size_t index = 0;
  while (NextForThread(index)) {
    FetchedBranch branch = Fetch(index);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      Store(index, std::move(branch));
      --fetching_;
    }
    changed_.notify_all();
  }
}

FetchedBranch BranchPool::Take(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  taken_ = index;
  changed_.notify_all();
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
      changed_.notify_all();
      continue;
    }
    changed_.wait(lock);
  }
  FetchedBranch branch = std::move(slot.branch);
  slot.branch = {};
  heldBytes_ -= branch.bytes;
  lock.unlock();
  changed_.notify_all();
  return branch;
}

}  // namespace hb

namespace hb {

void BranchPool::WhileNoneFetches(const std::function<void()>& change) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    paused_ = true;
    changed_.wait(lock, [this] { return fetching_ == 0; });
  }
  const auto resume = [this] {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      paused_ = false;
    }
    changed_.notify_all();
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
