// The start-up decisions: AppFolder, the two working folders, and which window comes next.
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::ReadTree;
using test::RecordingFrontend;
using test::TempDir;
using test::WriteTree;

// Runs start-up with `dir` as the current directory, on `fs` or the native file system.
StartUpBranch StartIn(const TempDir& dir, ProgramFolders& folders, RecordingFrontend& frontend,
                      FileSystem* fs = nullptr) {
  // The current directory belongs to the whole process, so it is put back for the tests that
  // follow and before the temporary folder is removed.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  StartUpBranch branch = RunStartUp(fs ? *fs : *native, folders, frontend);
  std::filesystem::current_path(old);
  return branch;
}

TEST(AppFolderTest, DropsOneTrailingSeparator) {
  EXPECT_EQ(AppFolderFrom("C:\\"), "C:");
  EXPECT_EQ(AppFolderFrom("/home/pilot/"), "/home/pilot");
  EXPECT_EQ(AppFolderFrom("/home/pilot"), "/home/pilot");
  // The root gets no exception: its one separator goes too, and the empty string is left.
  EXPECT_EQ(AppFolderFrom("/"), "");
}

TEST(StartUpTest, FirstRunCreatesWorkingFoldersAndAsksForSettings) {
  TempDir dir;
  ProgramFolders folders;
  RecordingFrontend frontend;
  EXPECT_EQ(StartIn(dir, folders, frontend), StartUpBranch::kSettingsWindow);
  // The current directory comes back with symbolic links resolved, so the expected path is made
  // canonical before the two are compared.
  EXPECT_EQ(folders.AppFolder, std::filesystem::canonical(dir.path()).string());
  auto tree = ReadTree(dir.path());
  EXPECT_TRUE(tree.count("Temp_Path/"));
  EXPECT_TRUE(tree.count("Unused Gauges/"));
  EXPECT_TRUE(frontend.transcript.empty());
}

TEST(StartUpTest, ExistingFileOfTheWorkingFolderNameCountsAsPresent) {
  TempDir dir;
  // One name is taken by a file and the other by a folder in a different letter case; both must
  // count as present.
  WriteTree(dir.path(), {{"Temp_Path", "not a folder"}, {"unused gauges/", ""}});
  ProgramFolders folders;
  RecordingFrontend frontend;
  StartIn(dir, folders, frontend);
  auto tree = ReadTree(dir.path());
  // The file keeps its content: start-up neither replaces it nor makes a folder in its place.
  EXPECT_EQ(tree["Temp_Path"], "not a folder");
  EXPECT_TRUE(tree.count("unused gauges/"));
  // On a case-sensitive file system a second folder could appear beside the first; the search has
  // to ignore case to prevent it.
  EXPECT_FALSE(tree.count("Unused Gauges/"));
}

TEST(StartUpTest, SettingsFileLeadsToTheSelectionWindowAndIsNotRewritten) {
  TempDir dir;
  // The version has no line end after it, and the comparison at the end is byte for byte, so even
  // an added CR LF would fail the test.
  const std::string settings = (dir / "fs") + "\r\n3";
  WriteTree(dir.path(), {{"fs/Aircraft/", ""}, {"hbroom_set.cfg", settings}});
  ProgramFolders folders;
  RecordingFrontend frontend;
  EXPECT_EQ(StartIn(dir, folders, frontend), StartUpBranch::kSelectionWindow);
  EXPECT_EQ(folders.SimVersion, 3);
  EXPECT_EQ(folders.AircraftFolder, dir / "fs/Aircraft");
  EXPECT_EQ(test::ReadBytes(dir / "hbroom_set.cfg"), settings);
}

// A simulator folder without an Aircraft entry: the program works on the folder itself, without
// the separator the settings file's reading leaves on it.
TEST(StartUpTest, AMissingAircraftEntryLeavesNoTrailingSeparator) {
  TempDir dir;
  WriteTree(dir.path(), {{"fs/Gauges/", ""}, {"hbroom_set.cfg", (dir / "fs") + "\r\n3"}});
  ProgramFolders folders;
  RecordingFrontend frontend;
  EXPECT_EQ(StartIn(dir, folders, frontend), StartUpBranch::kSelectionWindow);
  // Reading the file gives "fs" with a separator after it, as no Aircraft entry is found; start-up
  // has trimmed it by the time it returns.
  EXPECT_EQ(folders.AircraftFolder, dir / "fs");
}

TEST(StartUpTest, WorkingFoldersThatCannotBeMadeAreReportedOnceAndStartUpGoesOn) {
  TempDir dir;
  WriteTree(dir.path(), {{"fs/", ""}, {"hbroom_set.cfg", (dir / "fs") + "\r\n2"}});
  // The failing file system wraps this one, so it is declared first and outlives it.
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  test::FailingFileSystem fs(*native);
  // Folder creation fails from the first call on, so neither working folder can be made.
  fs.FailFrom(test::FsOp::kCreateFolder, 1);
  ProgramFolders folders;
  RecordingFrontend frontend;
  EXPECT_EQ(StartIn(dir, folders, frontend, &fs), StartUpBranch::kSelectionWindow);
  const std::vector<std::string> warnings = frontend.Lines({"warn: "});
  // Two failures must give one message that names both folders, not a message for each.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Temp_Path"), std::string::npos);
  EXPECT_NE(warnings[0].find("Unused Gauges"), std::string::npos);
  // The version from the file shows that the settings were still read in spite of the failures.
  EXPECT_EQ(folders.SimVersion, 2);
}

}  // namespace
}  // namespace hb
