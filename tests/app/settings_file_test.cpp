// The settings file: exact bytes written, tolerant reading, and the two sub-folders it leads to.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "app/sim_version.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"
#include "support/wine_prefix_fixture.h"

namespace hb {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteTree;

// Checks hbroom_set.cfg in both directions, with a temporary folder as AppFolder. The file holds
// the simulator's folder and then the version; reading it also looks on the disk for the Aircraft
// and Gauges folders. Tests of reading therefore lay out a tree first and compare the resulting
// paths with it. A failing file system and a Wine prefix stand in where the native one cannot show
// the case.
ProgramFolders InFolder(const std::string& appFolder) {
  ProgramFolders folders;
  folders.AppFolder = appFolder;
  return folders;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // Initialised from `dir`, so it has to be declared after it.
  ProgramFolders folders = InFolder(dir.path());
};

TEST_F(SettingsFileTest, WritesExactlyFolderCrLfAndDigit) {
  folders.SimFolder = "C:\\FS2002";
  folders.SimVersion = 3;
  WriteSettingsFile(*fs, folders);
  EXPECT_EQ(ReadBytes(dir / "hbroom_set.cfg"), std::string("C:\\FS2002\r\n3"));
  // Nine bytes for C:\FS2002, two for CR LF and one for the digit: no line end follows the
  // version.
  EXPECT_EQ(ReadBytes(dir / "hbroom_set.cfg").size(), 12u);
}

// Every version the settings window offers comes back from the file as it was written, beside a
// folder with a space in its name.
TEST_F(SettingsFileTest, EveryVersionRoundTrips) {
  WriteTree(dir.path(), {{"Flight Sim/Aircraft/", ""}});
  for (const SimVersionRow& row : kSimVersions) {
    SCOPED_TRACE(row.option);
    ProgramFolders written = InFolder(dir.path());
    written.SimFolder = dir / "Flight Sim";
    written.SimVersion = row.code;
    WriteSettingsFile(*fs, written);
    EXPECT_EQ(ReadBytes(dir / "hbroom_set.cfg"),
              written.SimFolder + "\r\n" + std::to_string(unsigned{row.code}));
    // Starts from a fresh ProgramFolders, so the values compared below can only come from the file
    // and the disk.
    ProgramFolders read = InFolder(dir.path());
    ASSERT_TRUE(ReadSettingsFile(*fs, read));
    EXPECT_EQ(read.SimVersion, row.code);
    EXPECT_EQ(read.SimFolder, written.SimFolder);
    EXPECT_EQ(read.AircraftFolder, dir / "Flight Sim/Aircraft");
  }
}

// The blanks around both values are dropped, so " 4 " reads as 4.
TEST_F(SettingsFileTest, ReadsTrimmedLinesAndIgnoresTheRest) {
  WriteTree(dir.path(), {{"sim/GAUGES/", ""},
                         {"sim/Aircraft/", ""},
                         {"hbroom_set.cfg", "  " + (dir / "sim") + "  \r\n 4 \r\nthird line"}});
  ASSERT_TRUE(ReadSettingsFile(*fs, folders));
  EXPECT_EQ(folders.SimFolder, dir / "sim");
  EXPECT_EQ(folders.SimVersion, 4);
  // The on-disk letter case carries into every path built from these.
  EXPECT_EQ(folders.GaugesFolder, dir / "sim/GAUGES");
  EXPECT_EQ(folders.AircraftFolder, dir / "sim/Aircraft");
}

TEST_F(SettingsFileTest, MissingSubfolderLeavesTheSeparator) {
  WriteTree(dir.path(), {{"sim/", ""}, {"hbroom_set.cfg", (dir / "sim") + "\r\n1"}});
  ASSERT_TRUE(ReadSettingsFile(*fs, folders));
  // No name is added when the folder has no such entry: the path is "sim" and a bare separator,
  // which TrimAircraftFolder can take off later.
  EXPECT_EQ(folders.AircraftFolder, (dir / "sim") + std::string(1, kSep));
  EXPECT_EQ(folders.GaugesFolder, (dir / "sim") + std::string(1, kSep));
}

TEST_F(SettingsFileTest, AircraftFolderLosesOnlyATrailingSeparator) {
  const std::string plain = dir / "sim/Aircraft";
  for (const std::string& given : {plain, plain + kSep}) {
    folders.AircraftFolder = given;
    TrimAircraftFolder(folders);
    EXPECT_EQ(folders.AircraftFolder, plain) << given;
  }
}

TEST_F(SettingsFileTest, AFolderThatCannotBeSearchedKeepsTheNamesAsWritten) {
  WriteTree(dir.path(), {{"sim/AIRCRAFT/", ""}});
  test::FailingFileSystem failing(*fs);
  // Look-ups fail from the first one on, although the tree underneath does hold AIRCRAFT. A failed
  // search must not pass for an absent folder, which would give the bare separator.
  failing.FailFrom(test::FsOp::kLookUp, 1);
  folders.SimFolder = dir / "sim";
  ResolveSimSubfolders(failing, folders);
  // Not the stored AIRCRAFT and not the bare separator: the walk meets the failure itself.
  EXPECT_EQ(folders.AircraftFolder, JoinPath(dir / "sim", "Aircraft"));
  EXPECT_EQ(folders.GaugesFolder, JoinPath(dir / "sim", "Gauges"));
}

#ifndef _WIN32
TEST_F(SettingsFileTest, AFolderWrittenWithADriveIsReadThroughTheWinePrefix) {
  const std::string prefix = dir / "prefix";
  test::MakeWinePrefix(prefix);
  WriteTree(dir.path(),
            {{"prefix/drive_c/FS2002/AIRCRAFT/", ""}, {"hbroom_set.cfg", "C:\\FS2002\r\n3"}});
  // Must stay in scope while the file is read, since the prefix is found through the environment.
  const test::ScopedWinePrefix environment(prefix);
  ASSERT_TRUE(ReadSettingsFile(*fs, folders));
  // C: turns into the prefix's dosdevices/c:, which leads to drive_c, where the tree was laid out.
  // Finding AIRCRAFT in its stored letter case shows that the translated path is really searched.
  EXPECT_EQ(folders.SimFolder, prefix + "/dosdevices/c:/FS2002");
  EXPECT_EQ(folders.AircraftFolder, prefix + "/dosdevices/c:/FS2002/AIRCRAFT");
  EXPECT_EQ(folders.SimVersion, 3);
  EXPECT_EQ(ReadBytes(dir / "hbroom_set.cfg"), "C:\\FS2002\r\n3") << "the file stays as written";
}
#endif

TEST_F(SettingsFileTest, UnusableFilesAskAgainAndOddVersionsReadAsZero) {
  struct Case {
    const char* label;
    std::string bytes;
    // Only a missing or blank folder makes the file unusable; a bad version still lets the folder
    // count.
    bool usable;
    int version;
  };
  // 300 must read as 0 and not wrap round to 44, as it would in a single byte. A lone LF ends no
  // line, so "X:\Sim\n2" is all folder and has no version, while after a lone CR the 2 is the
  // second line.
  const std::vector<Case> cases = {
      {"empty file", "", false, 0},
      {"blank first line", "   \r\n3", false, 0},
      {"no second line", "X:\\Sim", true, 0},
      {"non-numeric version", "X:\\Sim\r\nthree", true, 0},
      {"version above 255", "X:\\Sim\r\n300", true, 0},
      {"lone LF stays in the line", "X:\\Sim\n2", true, 0},
      {"CR alone ends a line", "X:\\Sim\r2", true, 2},
  };
  for (const Case& c : cases) {
    WriteTree(dir.path(), {{"hbroom_set.cfg", c.bytes}});
    // New for each case, so a version read in an earlier pass cannot stand in for one that was not
    // read.
    ProgramFolders read = InFolder(dir.path());
    EXPECT_EQ(ReadSettingsFile(*fs, read), c.usable) << c.label;
    EXPECT_EQ(read.SimVersion, c.version) << c.label;
  }
}

TEST_F(SettingsFileTest, MissingFileIsNotUsable) {
  // A missing file is an answer of false, the same as an unusable one, and not an exception.
  EXPECT_FALSE(ReadSettingsFile(*fs, folders));
}

}  // namespace
}  // namespace hb
