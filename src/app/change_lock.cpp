// ChangeLock: one ProgramLock for the process, counted.
#include "app/change_lock.h"

#include <memory>
#include <mutex>

#include "platform/path.h"
#include "platform/program_lock.h"

namespace hb {

namespace {

// The program has one user-interface thread and hbroom none besides it; the tests run
// removals side by side, so the count is guarded all the same.
std::unique_ptr<ProgramLock>& HeldLock() {
  static std::unique_ptr<ProgramLock> lock;
  return lock;
}
int holders = 0;
std::mutex holdersMutex;

}  // namespace

ChangeLock::ChangeLock(const ProgramFolders& folders) {
  const std::lock_guard<std::mutex> guard(holdersMutex);
  if (holders == 0) {
    std::unique_ptr<ProgramLock> lock = TryLockProgram(JoinPath(folders.AppFolder, kLockFileName));
    if (!lock) {
      throw ProgramBusy();
    }
    HeldLock() = std::move(lock);
  }
  ++holders;
}

std::unique_ptr<ChangeLock> LockOrWarn(const ProgramFolders& folders, Frontend& frontend) {
  try {
    return std::make_unique<ChangeLock>(folders);
  } catch (const ProgramBusy&) {
    frontend.Warn(kAnotherCopyBusy);
    return nullptr;
  }
}

ChangeLock::~ChangeLock() {
  const std::lock_guard<std::mutex> guard(holdersMutex);
  if (--holders == 0) {
    HeldLock().reset();
  }
}

}  // namespace hb
