// ProgramLock: a second taker is refused until the first lets go.
#include "platform/program_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system_error.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using Tree = std::map<std::string, std::string>;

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

// A link in the lock file's place, to a missing file or to one outside, is no lock file: taking
// the lock neither creates its target nor takes the file it reaches.
TEST(ProgramLockTest, ALinkInTheLockFilesPlaceIsNoAnswer) {
  for (const bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "dangling" : "to a file");
    test::TempDir dir;
    test::WriteTree(dir.path(), {{"App/", ""}, {"Outside/", ""}});
    if (!dangling) {
      test::WriteTree(dir.path(), {{"Outside/target", "t"}});
    }
    std::error_code ec;
    std::filesystem::create_symlink(dir / "Outside/target", dir / "App/hbroom.lock", ec);
    if (ec) {
      GTEST_SKIP() << "no links here";
    }
    EXPECT_THROW(TryLockProgram(dir / "App/hbroom.lock"), FileSystemError);
    EXPECT_EQ(test::ReadTree(dir / "Outside"), (dangling ? Tree{} : Tree{{"target", "t"}}));
  }
}

}  // namespace
}  // namespace hb
