// RunChangingCommand: what every command that changes files runs inside, in the windows and in
// hbroom: the ChangeLock, the check of the working folders, the check for a removal cut short,
// the one way a lock that cannot be taken or a working folder that is refused is reported, and
// the rebuild once the files have changed.
#pragma once

#include <functional>
#include <string>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kNothingChanged = "Nothing was changed.";

enum class LockRegime {
  // The windows: another copy at work is a warning, a lock file that cannot be opened an error
  // message; either way the command ends there.
  kReport,
  // hbroom: ProgramBusy, UnsafeWorkingFolder or the FileSystemError travels on, to the one line
  // its commands end in.
  kThrow,
};

struct ChangingCommand {
  // The text of the error message for a lock file that cannot be opened; the detail names the
  // file and why.
  std::string failureText = kNothingChanged;
  LockRegime regime = LockRegime::kReport;
  // Run holding the lock, before the work; true ends the command (it has said why). A removal
  // cut short has to be settled before anything else changes the files it left.
  std::function<bool()> refuseWhileUnfinished;
  // Run after work that says it changed files, still holding the lock.
  std::function<void()> rebuild;
};

enum class ChangeRun {
  kRan,
  kBusy,        // another copy holds the lock; nothing was asked or changed
  kLockFailed,  // the lock file cannot be opened; nothing was asked or changed
  kUnfinished,  // refuseWhileUnfinished stopped it
  kRefused,     // a working folder is no place of the program's own; nothing was changed
};

// "The program's lock file cannot be opened: <path>: <reason>"
std::string LockFileFailure(const std::string& path, const std::string& reason);

// Takes the lock, checks both working folders (CheckWorkingFolders), then runs `work`, which
// returns whether files changed (and so the rebuild is due). A refused working folder is an
// error message with failureText, its detail naming the folder. The lock is let go when the
// rebuild is over, or when `work` throws.
ChangeRun RunChangingCommand(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend,
                             const ChangingCommand& command, const std::function<bool()>& work);

}  // namespace hb
