// RunChangingCommand: the lock, the check for a removal cut short and the rebuild, in the order
// every changing command takes them, and the two ways a lock that cannot be taken ends one.
#include "app/changing_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/change_lock.h"
#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "platform/program_lock.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

// Records the callbacks of a ChangingCommand and the frontend's messages in one transcript, so
// that a step out of order or one too many shows up as a difference. The first test runs a table
// of outcomes; the second sets the regime to kThrow and expects the lock failures as exceptions.
// The lock states are made for real in a temporary folder: left free, held by a ProgramLock of the
// test's own, or blocked by a folder that stands where the lock file belongs.
enum class Lock { kFree, kOtherCopy, kUnopenable };

TEST(ChangingCommandTest, TheLockComesFirstThenTheCheckThenTheWorkThenTheRebuild) {
  struct Case {
    const char* label;
    Lock lock;
    bool unfinished;
    bool changed;  // what the work answers
    ChangeRun run;
    // A step that must not run is simply missing: the removal cut short has `changed` set to true,
    // yet its transcript ends at "check".
    std::vector<std::string> transcript;
  };
  const std::string lockError = "error: Nothing was changed.";
  const std::vector<Case> cases = {
      {"changed", Lock::kFree, false, true, ChangeRun::kRan, {"check", "work", "rebuild"}},
      {"nothing changed", Lock::kFree, false, false, ChangeRun::kRan, {"check", "work"}},
      {"a removal cut short", Lock::kFree, true, true, ChangeRun::kUnfinished, {"check"}},
      {"another copy at work",
       Lock::kOtherCopy,
       false,
       true,
       ChangeRun::kBusy,
       {std::string("warn: ") + kAnotherCopyBusy}},
      {"lock file unopenable", Lock::kUnopenable, false, true, ChangeRun::kLockFailed, {lockError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    ProgramFolders folders;
    folders.AppFolder = dir.path();
    // Declared outside the branch so that the lock is held through the run, and after `dir` so
    // that it is released before the folder goes.
    std::unique_ptr<ProgramLock> otherCopy;
    if (c.lock == Lock::kOtherCopy) {
      otherCopy = TryLockProgram(JoinPath(dir.path(), kLockFileName));
    } else if (c.lock == Lock::kUnopenable) {
      // The trailing slash makes this entry a folder, which cannot be opened as a lock file.
      test::WriteTree(dir.path(), {{std::string(kLockFileName) + "/", ""}});
    }
    test::RecordingFrontend frontend;
    const std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    ChangingCommand command;
    command.refuseWhileUnfinished = [&] {
      frontend.transcript.push_back("check");
      return c.unfinished;
    };
    command.rebuild = [&] { frontend.transcript.push_back("rebuild"); };
    const ChangeRun run = RunChangingCommand(*fs, folders, frontend, command, [&] {
      frontend.transcript.push_back("work");
      return c.changed;
    });
    EXPECT_EQ(run, c.run);
    EXPECT_EQ(frontend.transcript, c.transcript);
    if (c.lock == Lock::kUnopenable) {
      // rfind from position 0 answers 0 only when the detail begins with this text. The empty
      // reason leaves the system's own wording out of the comparison.
      EXPECT_EQ(frontend.details.back().rfind(
                    LockFileFailure(JoinPath(dir.path(), kLockFileName), ""), 0),
                0U);
    }
  }
}

TEST(ChangingCommandTest, HbroomsRegimeLetsTheLockFailureTravelOn) {
  test::TempDir dir;
  ProgramFolders folders;
  folders.AppFolder = dir.path();
  test::RecordingFrontend frontend;
  const std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // The command's callbacks stay unset: the lock fails before either would be called.
  ChangingCommand command;
  command.regime = LockRegime::kThrow;
  bool worked = false;
  const auto work = [&] { return worked = true; };
  {
    const std::unique_ptr<ProgramLock> otherCopy =
        TryLockProgram(JoinPath(dir.path(), kLockFileName));
    EXPECT_THROW(RunChangingCommand(*fs, folders, frontend, command, work), ProgramBusy);
  }
  // A fresh folder, where the lock file's name is still free for a folder to take.
  test::TempDir other;
  folders.AppFolder = other.path();
  test::WriteTree(other.path(), {{std::string(kLockFileName) + "/", ""}});
  EXPECT_THROW(RunChangingCommand(*fs, folders, frontend, command, work), FileSystemError);
  EXPECT_FALSE(worked);
  // Under kThrow nothing is shown to the user; the exception alone carries the failure to the
  // caller.
  EXPECT_TRUE(frontend.transcript.empty());
}

}  // namespace
}  // namespace hb
