// ProgramLock: a second taker is refused until the first lets go.
#include "platform/program_lock.h"

#include <gtest/gtest.h>

#include "platform/file_system_error.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

TEST(ProgramLockTest, OneHolderAtATime) {
  test::TempDir dir;
  const std::string path = dir / "hbroom.lock";
  std::unique_ptr<ProgramLock> first = TryLockProgram(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TryLockProgram(path), nullptr);
  first.reset();
  EXPECT_NE(TryLockProgram(path), nullptr);
}

TEST(ProgramLockTest, AFolderThatCannotHoldTheFileIsNoAnswer) {
  test::TempDir dir;
  EXPECT_THROW(TryLockProgram(dir / "missing/hbroom.lock"), FileSystemError);
}

}  // namespace
}  // namespace hb
