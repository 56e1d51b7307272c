// ChooseBackupTarget: a backup never lands on a different file.
#include "platform/backup_target.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

// Checks how a backup gets its name, first the numbering alone, then the choice among files in a
// temporary folder, and last the choice when the file system fails. ChooseBackupTarget takes the
// source and the wanted path and returns a path, with a flag telling whether the same bytes are
// already there.
TEST(BackupTargetTest, NumberedNamesKeepTheExtension) {
  EXPECT_EQ(NumberedName("/t/texture/a.bmp", 2), "/t/texture/a (2).bmp");
  // A dot in a folder name starts no extension, nor does the leading dot of .hidden. In a.b.gau
  // only the last dot counts.
  EXPECT_EQ(NumberedName("/t/x.y/readme", 3), "/t/x.y/readme (3)");
  EXPECT_EQ(NumberedName("/t/.hidden", 2), "/t/.hidden (2)");
  EXPECT_EQ(NumberedName("C:\\t\\a.b.gau", 2), "C:\\t\\a.b (2).gau");
}

TEST(BackupTargetTest, FreeNameSameBytesOrTheNextFreeNumber) {
  test::TempDir dir;
  test::WriteTree(dir.path(), {{"src/a.bmp", "new"},
                               {"src/same.bmp", "old"},
                               {"bak/a.bmp", "old"},
                               {"bak/a (2).bmp", "older"},
                               {"bak/same.bmp", "old"},
                               {"bak/twice.bmp", "x"},
                               {"bak/twice (2).bmp", "new"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  struct Row {
    const char* source;
    const char* wanted;
    const char* path;
    bool alreadyThere;
  };
  // a.bmp holds "new", while bak/a.bmp and its number 2 hold other bytes, so number 3 is chosen.
  // For twice.bmp, number 2 already holds "new" and is used again.
  const Row rows[] = {
      {"src/a.bmp", "bak/free.bmp", "bak/free.bmp", false},
      {"src/a.bmp", "bak/a.bmp", "bak/a (3).bmp", false},
      {"src/same.bmp", "bak/same.bmp", "bak/same.bmp", true},
      {"src/a.bmp", "bak/twice.bmp", "bak/twice (2).bmp", true},
  };
  for (const Row& r : rows) {
    const BackupTarget target = ChooseBackupTarget(*fs, dir / r.source, dir / r.wanted);
    EXPECT_EQ(target.path, dir / r.path) << r.wanted;
    EXPECT_EQ(target.alreadyThere, r.alreadyThere) << r.wanted;
  }
}

TEST(BackupTargetTest, AnUnanswerableQueryChoosesNothing) {
  test::TempDir dir;
  test::WriteTree(dir.path(), {{"src/a.bmp", "new"}, {"bak/a.bmp", "old"}});
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  for (const test::FsOp op : {test::FsOp::kExists, test::FsOp::kRead}) {
    test::FailingFileSystem fs(*native);
    // The wanted name is taken, so the choice needs an existence check and a read. Whichever fails
    // from its first call on, the error must come out instead of a path.
    fs.FailFrom(op, 1);
    EXPECT_THROW(ChooseBackupTarget(fs, dir / "src/a.bmp", dir / "bak/a.bmp"), FileSystemError);
  }
}

}  // namespace
}  // namespace hb
