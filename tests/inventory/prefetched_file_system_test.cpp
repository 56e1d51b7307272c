// FetchBranch and PrefetchedFileSystem: a branch holds what the walk will ask of it, failures
// included, and while the walk is in it only what the branch cannot answer, or what changed
// since it was fetched, reaches the disk.
#include "inventory/walk/prefetched_file_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "inventory/walk/folder_walk.h"
#include "platform/path.h"
#include "support/entry_names.h"
#include "support/failing_file_system.h"
#include "support/hangar_fixture.h"

namespace hb::test {
namespace {

using Names = std::vector<std::string>;

// Sums the four kinds of query a walk makes. Writes and deletions are not counted, so a test can
// compare the total before and after a step.
int DiskQueries(const FailingFileSystem& disk) {
  return disk.Count(FsOp::kList) + disk.Count(FsOp::kExists) + disk.Count(FsOp::kLookUp) +
         disk.Count(FsOp::kRead);
}

struct BranchFixture : HangarFixture {
  BranchFixture() {
    Write({{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
           {"Aircraft/A/readme.txt", "not read"},
           {"Aircraft/A/sound/sound.cfg", "old"},
           {"Aircraft/A/panel/panel.cfg", "p"},
           {"Aircraft/A/.hidden/panel.cfg", "h"},
           {"Aircraft/B/aircraft.cfg", "b"}});
  }
  // Listings are keyed by the folder's path with a closing separator, files by the path without
  // one, so the two helpers are not interchangeable.
  std::string Folder(const std::string& relative) const { return root + Native(relative) + kSep; }
  std::string File(const std::string& relative) const { return root + Native(relative); }

  // Initialised after the base class, whose folders it reads, and before the constructor body
  // runs.
  const std::string root = WalkedFolder(folders.AircraftFolder);
};

TEST(PrefetchedFileSystemTest, TheBranchHoldsTheWalksListingsAndFiles) {
  BranchFixture f;
  FailingFileSystem disk(*f.native);
  // Both failures are set before the fetch, which must store them in the branch and go on rather
  // than throw.
  disk.FailPath(FsOp::kList, f.Folder("A/sound"));
  disk.FailPath(FsOp::kRead, f.File("A/panel/panel.cfg"));
  const FetchedBranch branch = FetchBranch(disk, f.Folder("A"), false, f.root, "*.cfg");
  EXPECT_EQ(NamesOf(branch.listings.at(f.Folder("A")).entries),
            (Names{".", "..", "aircraft.cfg", "panel", "readme.txt", "sound"}));
  const FetchedListing& sound = branch.listings.at(f.Folder("A/sound"));
  ASSERT_TRUE(sound.error);
  EXPECT_EQ(sound.error->path(), f.Folder("A/sound"));
  EXPECT_EQ(branch.files.at(f.File("A/aircraft.cfg")).bytes, "[fltsim.0]\r\ntitle=A\r\n");
  ASSERT_TRUE(branch.files.at(f.File("A/panel/panel.cfg")).error);
  // Only what the walk reads, and nothing of a hidden folder or of another branch.
  EXPECT_EQ(branch.files.size(), 2u);
  // The three are A, A/panel and A/sound, the failed one included. The two files are aircraft.cfg
  // and the unreadable panel.cfg; sound.cfg is absent because its folder could not be listed, and
  // readme.txt because it does not match *.cfg.
  EXPECT_EQ(branch.listings.size(), 3u);
}

TEST(PrefetchedFileSystemTest, TheWalkAsksTheDiskOnlyWhatTheBranchCannotTell) {
  BranchFixture f;
  FailingFileSystem disk(*f.native);
  PrefetchedFileSystem fs(disk);
  // Fetched through the native file system, not the counting one, so the count is still zero when
  // the walk's questions begin.
  fs.Enter(FetchBranch(*f.native, f.Folder("A"), false, f.root, "*.cfg"));
  std::vector<DirEntry> made;
  EXPECT_EQ(NamesOf(fs.WalkListing(f.Folder("A/sound"), made)), (Names{".", "..", "sound.cfg"}));
  EXPECT_TRUE(fs.Exists(f.File("A/sound/sound.cfg")));
  // The second argument says whether a folder may answer: with true "sound" is found, while the
  // case below that passes false gets nothing.
  EXPECT_EQ(fs.LookUp(f.File("A/sound"), true), "sound");
  EXPECT_EQ(fs.LookUp(f.File("A/readme.txt"), false), "readme.txt");
  // This first read is answered from the branch. The "a second read" case below depends on it,
  // because the same file then costs a disk query.
  EXPECT_EQ(fs.ReadFile(f.File("A/sound/sound.cfg")), "old");
  EXPECT_EQ(DiskQueries(disk), 0);

  struct Case {
    const char* label;
    std::function<void()> ask;
  };
  const std::vector<Case> cases = {
      {"another spelling", [&] { EXPECT_TRUE(fs.Exists(f.File("A/SOUND/sound.cfg"))); }},
      {"a hidden entry", [&] { EXPECT_TRUE(fs.Exists(f.File("A/.hidden"))); }},
      {"a missing entry", [&] { EXPECT_FALSE(fs.Exists(f.File("A/missing.cfg"))); }},
      {"a folder where only files count",
       [&] { EXPECT_EQ(fs.LookUp(f.File("A/sound"), false), std::nullopt); }},
      {"another branch", [&] { EXPECT_EQ(fs.ReadFile(f.File("B/aircraft.cfg")), "b"); }},
      {"a second read", [&] { EXPECT_EQ(fs.ReadFile(f.File("A/sound/sound.cfg")), "old"); }},
      {"a listing the branch has not",
       [&] { EXPECT_EQ(NamesOf(fs.WalkListing(f.Folder("B"), made)).size(), 3u); }},
  };
  // Each question must cost exactly one query: none would mean the branch answered what it cannot
  // know, two that the disk was asked twice.
  for (const Case& c : cases) {
    const int before = DiskQueries(disk);
    c.ask();
    EXPECT_EQ(DiskQueries(disk), before + 1) << c.label;
  }
}

TEST(PrefetchedFileSystemTest, WhatChangesAfterTheFetchIsReadFromTheDisk) {
  BranchFixture f;
  PrefetchedFileSystem fs(*f.native);
  fs.Enter(FetchBranch(*f.native, f.Folder("A"), false, f.root, "*.cfg"));
  // The change goes through the wrapper itself, and the next read must give the new bytes instead
  // of those fetched earlier.
  fs.WriteFileAtomic(f.File("A/aircraft.cfg"), "repaired");
  EXPECT_EQ(fs.ReadFile(f.File("A/aircraft.cfg")), "repaired");
  fs.DeleteFile(f.File("A/sound/sound.cfg"));
  EXPECT_FALSE(fs.Exists(f.File("A/sound/sound.cfg")));
  EXPECT_THROW(fs.ReadFile(f.File("A/sound/sound.cfg")), FileSystemError);
  fs.Leave();
  std::vector<DirEntry> made;
  // The branch was fetched while sound.cfg was still there, so a listing without it can only have
  // come from the disk.
  EXPECT_EQ(NamesOf(fs.WalkListing(f.Folder("A/sound"), made)), (Names{".", ".."}));
}

}  // namespace
}  // namespace hb::test
