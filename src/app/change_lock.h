// ChangeLock: held by every command that changes files, so that one running copy of the program
// (the windows or hbroom, here or under Wine) changes files at a time. A command that holds it
// already and takes it again (a removal ends with a rebuild, which may sweep) only counts.
#pragma once

#include <memory>
#include <stdexcept>

#include "app/frontend.h"
#include "app/program_folders.h"

namespace hb {

inline constexpr const char* kLockFileName = "hbroom.lock";
inline constexpr const char* kAnotherCopyBusy =
    "Another copy of Hangarbroom is changing files now. Nothing was changed; try again when it "
    "has finished.";

// Thrown when another copy holds the lock.
class ProgramBusy : public std::runtime_error {
 public:
  ProgramBusy() : std::runtime_error(kAnotherCopyBusy) {}
};

class ChangeLock {
 public:
  // Takes the lock file in AppFolder. Throws ProgramBusy when another copy holds it, and
  // FileSystemError when the lock file cannot be opened: either way nothing may change.
  explicit ChangeLock(const ProgramFolders& folders);
  ~ChangeLock();
  ChangeLock(const ChangeLock&) = delete;
  ChangeLock& operator=(const ChangeLock&) = delete;
};

// The lock for a command that changes files, or nothing once the user has been told that
// another copy holds it (kAnotherCopyBusy). FileSystemError still travels to the caller.
std::unique_ptr<ChangeLock> LockOrWarn(const ProgramFolders& folders, Frontend& frontend);

}  // namespace hb
