// Temporary names: made and recognised alike, and only they are swept away.
#include "platform/temp_name.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/native_file_system.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

// A made name has to pass the check that decides what the sweep may delete. The shape is a leading
// dot, "hb", three hexadecimal fields joined by dashes, and ".tmp".
TEST(TempNameTest, OnlyTheProgramsOwnPatternCounts) {
  EXPECT_TRUE(IsTempName(MakeTempName(0x1a2b, 7, 0xdeadbeef)));
  // Letter case does not matter in the prefix, the digits or the extension.
  EXPECT_TRUE(IsTempName(".HB-1A2B-7-DEADBEEF.TMP"));
  // Near misses: no leading dot, too few or too many fields, a non-hex digit, a longer ending, an
  // empty field.
  for (const char* other : {"hb-1-2-3.tmp", ".hb-1-2.tmp", ".hb-1-2-3-4.tmp", ".hb-x-2-3.tmp",
                            ".hb-1-2-3.tmp.bak", ".hb--2-3.tmp", "notes.tmp", ".hb-.tmp"}) {
    EXPECT_FALSE(IsTempName(other)) << other;
  }
}

TEST(TempNameTest, StaleTemporaryFilesGoAndNothingElse) {
  test::TempDir dir;
  const std::string stale = MakeTempName(12, 3, 0xabc);
  test::WriteTree(dir.path(), {{"F/" + stale, "half"},
                               {"F/aircraft.cfg", "cfg"},
                               {"F/user.tmp", "mine"},
                               {"F/sub/" + stale, "deeper"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // The sweep returns full paths of what it removed and stays in the one folder, so the same name
  // under sub survives.
  EXPECT_EQ(RemoveStaleTempFiles(*fs, dir / "F"), std::vector<std::string>{dir / ("F/" + stale)});
  EXPECT_EQ(test::ReadTree(dir / "F"),
            (std::map<std::string, std::string>{{"aircraft.cfg", "cfg"},
                                                {"sub/", ""},
                                                {"sub/" + stale, "deeper"},
                                                {"user.tmp", "mine"}}));
}

}  // namespace
}  // namespace hb
