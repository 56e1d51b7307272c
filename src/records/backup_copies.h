// BackupCopies: how the step executor carries out a run of backup steps, the copies shared out
// over a few threads. Each copy is hashed from the disk once it stands and only then is its
// source deleted, where asked, and only while the source still shows the size and time of last
// change it had before the copy; the outcomes are taken in the order of the steps, so what is
// noted and recorded does not depend on which thread finished first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "platform/file_system_error.h"

namespace hb {

struct BackupJob {
  std::string source;
  std::string backup;
  bool copy = true;              // false: the backup stands already and is only hashed
  bool deleteSource = false;     // the source goes once its backup has been hashed
  bool clearAttributes = false;  // a read-only, hidden or system source goes too
};

// What became of a job; at most one error, the first step that failed, the later ones not tried.
struct BackupResult {
  std::optional<FileSystemError> copyError;
  std::optional<FileSystemError> readError;  // the backup could not be hashed: its source stays
  std::optional<FileSystemError> deleteError;
  FileDigest digest;  // of the backup, once it was read
  // The source's size and time of last change before it was copied: the file the backup holds,
  // as long as the source still shows them.
  FileStatus copiedAs;
};

class BackupCopies {
 public:
  // With `threads` of 1 or less every job runs on the caller's thread when it is taken, so the
  // file system sees the calls in the order of the jobs.
  BackupCopies(FileSystem& fs, unsigned threads);
  // Waits for the jobs running; those not started are dropped.
  ~BackupCopies();
  BackupCopies(const BackupCopies&) = delete;
  BackupCopies& operator=(const BackupCopies&) = delete;

  bool Parallel() const { return threads_ > 1; }
  // Queues `job`; returns its number, counting from 0.
  std::size_t Add(BackupJob job);
  // The result of job `n`, waiting for it; what it threw other than a FileSystemError (the
  // program stopping, no memory left) is thrown here, and no further job starts.
  BackupResult Take(std::size_t n);

 private:
  struct Slot {
    BackupJob job;
    BackupResult result;
    std::exception_ptr thrown;
    bool done = false;
  };

  void Run(Slot& slot);
  void Work();

  FileSystem& fs_;
  const unsigned threads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Slot> slots_;        // a deque: a slot stays where it is while others are added
  std::size_t next_ = 0;          // the first job no thread has started
  bool stopping_ = false;         // the removal is done with the copies
  std::exception_ptr stoppedBy_;  // the first job that threw: no other starts after it
  std::vector<std::thread> workers_;
};

}  // namespace hb
