// RunChangingCommand.
#include "app/changing_command.h"

#include <memory>

#include "app/change_lock.h"
#include "app/working_folders.h"
#include "platform/file_system_error.h"

namespace hb {

std::string LockFileFailure(const std::string& path, const std::string& reason) {
  return "The program's lock file cannot be opened: " + path + ": " + reason;
}

ChangeRun RunChangingCommand(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend,
                             const ChangingCommand& command, const std::function<bool()>& work) {
  // Declared outside the branches so that the lock lasts through the checks, the work and the
  // rebuild, and is released on every return or throw.
  std::unique_ptr<ChangeLock> lock;
  // With kThrow a busy or failed lock leaves as an exception, so the caller gets back only kRan or
  // kUnfinished.
  if (command.regime == LockRegime::kThrow) {
    lock = std::make_unique<ChangeLock>(folders);
  } else {
    try {
      lock = LockOrWarn(folders, frontend);
    } catch (const FileSystemError& error) {
      frontend.ReportError(command.failureText,
                           DetailLines(LockFileFailure(error.path(), error.reason())));
      return ChangeRun::kLockFailed;
    }
    // Null means LockOrWarn has already warned the user, so no second message is given.
    if (!lock) {
      return ChangeRun::kBusy;
    }
  }
  if (command.regime == LockRegime::kThrow) {
    CheckWorkingFolders(fs, folders);
  } else {
    try {
      CheckWorkingFolders(fs, folders);
    } catch (const UnsafeWorkingFolder& refusal) {
      frontend.ReportError(command.failureText, DetailLines(refusal.what()));
      return ChangeRun::kRefused;
    } catch (const FileSystemError& error) {
      // A folder that cannot be examined ends the command just as a refused one does, before any
      // work.
      frontend.ReportError(command.failureText, DetailLines(error.path() + ": " + error.reason()));
      return ChangeRun::kRefused;
    }
  }
  if (command.refuseWhileUnfinished && command.refuseWhileUnfinished()) {
    return ChangeRun::kUnfinished;
  }
  // kRan is returned even when work reports no change and the rebuild is skipped, so it does not
  // tell the caller that files changed.
  if (work() && command.rebuild) {
    command.rebuild();
  }
  return ChangeRun::kRan;
}

}  // namespace hb
