// BackupCopies.
#include "records/backup_copies.h"

#include <utility>

#include "platform/backup_target.h"

namespace hb {

BackupCopies::BackupCopies(FileSystem& fs, unsigned threads) : fs_(fs), threads_(threads) {}

BackupCopies::~BackupCopies() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) {
    worker.join();
  }
}

std::size_t BackupCopies::Add(BackupJob job) {
  std::size_t n = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    n = slots_.size();
    slots_.push_back({std::move(job), {}, nullptr, false});
    // Started with the first jobs, so a removal with nothing to copy starts no thread.
    if (Parallel() && workers_.size() < threads_ && workers_.size() < slots_.size()) {
      workers_.emplace_back([this] { Work(); });
    }
  }
  changed_.notify_one();
  return n;
}

BackupResult BackupCopies::Take(std::size_t n) {
  Slot* slot = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    slot = &slots_[n];
    if (Parallel()) {
      // A job that will never start, after one that threw, gives what that one threw.
      changed_.wait(lock, [&] { return slot->done || (stoppedBy_ && n >= next_); });
      if (!slot->done) {
        std::rethrow_exception(stoppedBy_);
      }
    }
  }
  if (!Parallel()) {
    Run(*slot);  // what it throws reaches the caller as it is
  }
  if (slot->thrown) {
    std::rethrow_exception(slot->thrown);
  }
  return std::move(slot->result);
}

// Copy, hash, delete: a source goes only once its backup has been read back whole, and only
// while it is still the file that was copied.
void BackupCopies::Run(Slot& slot) {
  const BackupJob& job = slot.job;
  BackupResult& result = slot.result;
  try {
    result.copiedAs = fs_.GetFileStatus(job.source);
  } catch (const FileSystemError& error) {
    result.copyError = error;
    return;
  }
  if (job.copy) {
    try {
      // A copy never goes over a file at its name, not even one that appears meanwhile. One
      // that holds the same bytes is a job without a copy.
      fs_.CopyFileToNew(job.source, job.backup);
    } catch (const FileSystemError& error) {
      result.copyError = error;
      return;
    }
  }
  try {
    result.digest = DigestOfFile(fs_, job.backup);
  } catch (const FileSystemError& error) {
    result.readError = error;
    return;
  }
  if (job.deleteSource) {
    try {
      // A write since the copy began is in no backup: the file stays, and says why.
      CheckUnchangedSinceCopy(fs_, job.source, result.copiedAs);
      if (job.clearAttributes) {
        fs_.SetAttributesNormal(job.source);
      }
      fs_.DeleteFile(job.source);
    } catch (const FileSystemError& error) {
      result.deleteError = error;
    }
  }
}

void BackupCopies::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || stoppedBy_ || next_ < slots_.size(); });
    if (stopping_ || stoppedBy_) {
      return;
    }
    Slot& slot = slots_[next_++];
    lock.unlock();
    try {
      Run(slot);
    } catch (...) {
      slot.thrown = std::current_exception();
    }
    lock.lock();
    slot.done = true;
    if (slot.thrown && !stoppedBy_) {
      stoppedBy_ = slot.thrown;
    }
    changed_.notify_all();
  }
}

}  // namespace hb
