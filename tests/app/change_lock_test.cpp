// ChangeLock: counted inside one copy, refused to another.
#include "app/change_lock.h"

#include <gtest/gtest.h>

#include "platform/path.h"
#include "platform/program_lock.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

// Checks that nested ChangeLock objects hold one lock file until the outermost ends, and that a
// lock taken elsewhere makes ChangeLock throw.
TEST(ChangeLockTest, HeldUntilTheLastHolderLetsGo) {
  test::TempDir dir;
  ProgramFolders folders;
  folders.AppFolder = dir.path();
  const std::string lockFile = JoinPath(dir.path(), kLockFileName);
  {
    ChangeLock outer(folders);
    {
      ChangeLock inner(folders);  // a rebuild inside a removal
      EXPECT_EQ(TryLockProgram(lockFile), nullptr);
    }
    // The inner holder is gone, but the outer one still keeps the file locked.
    EXPECT_EQ(TryLockProgram(lockFile), nullptr);
  }
  EXPECT_NE(TryLockProgram(lockFile), nullptr);
}

TEST(ChangeLockTest, AnotherCopysLockRefusesTheCommand) {
  test::TempDir dir;
  ProgramFolders folders;
  folders.AppFolder = dir.path();
  // Taken directly, past ChangeLock's own count, to act as another running copy.
  std::unique_ptr<ProgramLock> otherCopy = TryLockProgram(JoinPath(dir.path(), kLockFileName));
  ASSERT_NE(otherCopy, nullptr);
  EXPECT_THROW(ChangeLock{folders}, ProgramBusy);
  otherCopy.reset();
  // The refused attempt must leave nothing behind that blocks this one.
  EXPECT_NO_THROW(ChangeLock{folders});
}

}  // namespace
}  // namespace hb
