// ChangeLock: one ProgramLock for the process, counted.
#include "app/change_lock.h"

#include <memory>

#include "platform/path.h"
#include "platform/program_lock.h"

namespace hb {

namespace {

// The program has one user-interface thread and hbroom none besides it: no guard is needed.
std::unique_ptr<ProgramLock>& HeldLock() {
  static std::unique_ptr<ProgramLock> lock;
  return lock;
}
int holders = 0;

}  // namespace

ChangeLock::ChangeLock(const ProgramFolders& folders) {
  if (holders == 0) {
    std::unique_ptr<ProgramLock> lock = TryLockProgram(JoinPath(folders.AppFolder, kLockFileName));
    if (!lock) {
      throw ProgramBusy();
    }
    HeldLock() = std::move(lock);
  }
  ++holders;
}

ChangeLock::~ChangeLock() {
  if (--holders == 0) {
    HeldLock().reset();
  }
}

}  // namespace hb
