// FailingFileSystem, the fault injector other suites rely on: the chosen calls fail before they
// touch the disk, with the same exception a real failure throws, and every call is counted.
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

// Wraps the native file system in the injector and checks each chosen call twice: what the caller
// sees, and what is left on the disk. Rules are set first, by call number, from a call number
// onwards, or by path. The calls then run in a fixed order, because numbered rules count earlier
// calls of the same kind. Each test ends by comparing the counts, the recorded failures and the
// real tree.
TEST(FailingFileSystemTest, FailsTheChosenCallsAndCountsAll) {
  TempDir dir;
  WriteTree(dir.path(), {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  FailingFileSystem fs(*native);
  // Just the second delete fails: a goes, b is refused, c goes again. The refused call still
  // counts, so the total is 3.
  fs.FailNth(FsOp::kDelete, 2);
  fs.FailFrom(FsOp::kCopy, 2);
  // The rules say B and X while the calls below say b and x, so path rules must match ignoring
  // letter case.
  fs.FailPath(FsOp::kRead, dir / "B");
  fs.FailPath(FsOp::kCanOpen, dir / "X");

  fs.DeleteFile(dir / "a");
  try {
    fs.DeleteFile(dir / "b");
    ADD_FAILURE() << "the second delete did not fail";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.operation(), "delete");
    EXPECT_EQ(e.path(), dir / "b");
    EXPECT_FALSE(e.reason().empty());
  }
  fs.DeleteFile(dir / "c");
  EXPECT_EQ(fs.Count(FsOp::kDelete), 3);

  // FailFrom keeps failing once reached: the first copy makes x, the second and third throw.
  fs.CopyFile(dir / "b", dir / "x");
  EXPECT_THROW(fs.CopyFile(dir / "b", dir / "y"), FileSystemError);
  EXPECT_THROW(fs.CopyFile(dir / "d", dir / "z"), FileSystemError);

  EXPECT_THROW(fs.ReadFile(dir / "b"), FileSystemError);
  EXPECT_EQ(fs.ReadFile(dir / "d"), "4");
  // This query answers false instead of throwing. By now x exists with content 2, so the false
  // comes from the rule, and it is still recorded as an open failure.
  EXPECT_FALSE(fs.CanOpenForReading(dir / "x"));
  EXPECT_TRUE(fs.CanOpenForReading(dir / "d"));

  // Failures appear in call order with the path as the caller spelled it, not as the rule did; a
  // copy is named by its target.
  const std::vector<std::string> failures = {"delete " + (dir / "b"), "copy " + (dir / "y"),
                                             "copy " + (dir / "z"), "read " + (dir / "b"),
                                             "open " + (dir / "x")};
  EXPECT_EQ(fs.Failures(), failures);
  const std::map<std::string, std::string> left = {{"b", "2"}, {"d", "4"}, {"x", "2"}};
  EXPECT_EQ(ReadTree(dir.path()), left);
}

TEST(FailingFileSystemTest, TheTwoStepsOfAReplacementFailByTheirOwnKinds) {
  TempDir dir;
  WriteTree(dir.path(), {{"cfg", "old"}});
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  FailingFileSystem fs(*native);
  // Each kind has its own numbering, so the first preparation fails and the second yields the
  // temporary that both commits below use.
  fs.FailNth(FsOp::kWriteReplacement, 1);
  fs.FailNth(FsOp::kCommitReplacement, 1);

  EXPECT_THROW(fs.WriteReplacement(dir / "cfg", "new"), FileSystemError);
  const std::string temporary = fs.WriteReplacement(dir / "cfg", "new");
  EXPECT_THROW(fs.CommitReplacement(temporary, dir / "cfg"), FileSystemError);
  EXPECT_EQ(ReadBytes(dir / "cfg"), "old");
  fs.CommitReplacement(temporary, dir / "cfg");
  EXPECT_EQ(ReadTree(dir.path()), (std::map<std::string, std::string>{{"cfg", "new"}}));

  EXPECT_EQ(fs.Count(FsOp::kWriteReplacement), 2);
  EXPECT_EQ(fs.Count(FsOp::kCommitReplacement), 2);
  EXPECT_EQ(fs.Count(FsOp::kWrite), 0);
  // Both steps report themselves as a write to the target, not to the temporary.
  EXPECT_EQ(fs.Failures(),
            (std::vector<std::string>{"write " + (dir / "cfg"), "write " + (dir / "cfg")}));
}

TEST(FailingFileSystemTest, MovesVolumesAndStatusesFailByTheirOwnKinds) {
  TempDir dir;
  WriteTree(dir.path(), {{"F/a", "1"}, {"F/b", "2"}, {"G/", ""}});
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  FailingFileSystem fs(*native);
  fs.FailPath(FsOp::kMove, dir / "F/A");  // the source: a move fails by either path
  fs.FailNth(FsOp::kSameVolume, 1);
  fs.FailPath(FsOp::kFileStatus, dir / "F/b");

  EXPECT_THROW(fs.MoveFile(dir / "F/a", dir / "G/a"), FileSystemError);
  fs.MoveFile(dir / "F/b", dir / "G/b");
  EXPECT_THROW(fs.SameVolume(dir / "F", dir / "G"), FileSystemError);
  EXPECT_TRUE(fs.SameVolume(dir / "F", dir / "G"));
  // Overrides the real answer, which was true a line earlier; the overridden call is still
  // counted, giving 3.
  fs.AnswerSameVolume(false);
  EXPECT_FALSE(fs.SameVolume(dir / "F", dir / "G"));
  EXPECT_EQ(fs.GetFileStatus(dir / "F/a").size, 1u);
  EXPECT_THROW(fs.GetFileStatus(dir / "F/B"), FileSystemError);

  EXPECT_EQ(fs.Count(FsOp::kMove), 2);
  EXPECT_EQ(fs.Count(FsOp::kSameVolume), 3);
  EXPECT_EQ(fs.Count(FsOp::kFileStatus), 2);
  // The move was stopped by its source path but is recorded under its target.
  EXPECT_EQ(fs.Failures(),
            (std::vector<std::string>{"move " + (dir / "G/a"), "same volume " + (dir / "F"),
                                      "status " + (dir / "F/B")}));
  EXPECT_EQ(ReadTree(dir.path()), (std::map<std::string, std::string>{
                                      {"F/", ""}, {"F/a", "1"}, {"G/", ""}, {"G/b", "2"}}));
}

}  // namespace
}  // namespace hb::test
