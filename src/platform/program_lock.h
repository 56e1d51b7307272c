// ProgramLock: the lock file that lets one running copy of the program change files at a time.
// The windows and hbroom take it in the program's folder, and so do the same programs under
// Wine: both sides lock the same byte of the same file, so they exclude each other too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hb {

class ProgramLock {
 public:
  explicit ProgramLock(std::intptr_t handle) : handle_(handle) {}
  ~ProgramLock();  // closing the file releases the lock
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;

 private:
  std::intptr_t handle_;  // the descriptor or HANDLE of the lock file
};

// Takes the lock on `path` (created when missing), or nothing when another copy holds it.
// Throws FileSystemError when the file cannot be opened: that is no answer either way.
std::unique_ptr<ProgramLock> TryLockProgram(const std::string& path);

}  // namespace hb
