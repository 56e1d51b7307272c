// EmptyFolderTree and the two commands that empty the working folders.
#include "removal/folder_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "removal/empty_working_folders.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;
using Lines = std::vector<std::string>;

// A name ending in a slash stands for a folder with nothing in it. The attributes that the names
// hint at, such as read-only for ro.txt, are not set here; the test sets them after writing the
// tree.
const TreeFiles kMixed = {
    {"F/a.txt", "a"},     {"F/ro.txt", "ro"},          {"F/.hidden", "h"},
    {"F/sub/b.txt", "b"}, {"F/sub/deeper/c.txt", "c"}, {"F/sub/deeper/ro.txt", "ro"},
    {"F/empty/", ""},
};

// Read-only and hidden files sit at the top and two levels down, so clearing attributes has to
// work at each depth. The run is repeated with a separator after the folder name, since callers
// may pass either form.
TEST(FolderTreeTest, EmptiesEverythingButKeepsTheFolderAndItsAttributes) {
  for (const bool trailing : {false, true}) {
    SCOPED_TRACE(trailing ? "with a trailing separator" : "without");
    TempDir tmp;
    WriteTree(tmp.path(), kMixed);
    std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    fs->SetAttributes(tmp / "F/ro.txt", kAttrReadOnly);
    fs->SetAttributes(tmp / "F/.hidden", kAttrHidden | kAttrReadOnly);
    fs->SetAttributes(tmp / "F/sub/deeper/ro.txt", kAttrReadOnly);
    fs->SetAttributes(tmp / "F", kAttrHidden);
    EmptyFolderTree(*fs, tmp / "F" + (trailing ? std::string(1, kSep) : ""));
    // One entry left, F/ itself, proves that the sub-folders went too, the empty one included.
    EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"F/", ""}}));
    // The hidden attribute would be lost if the folder were deleted and made again instead of
    // being emptied in place.
    EXPECT_TRUE(fs->GetAttributes(tmp / "F") & kAttrHidden);
  }
}

// What is left shows the order of work. F/plain.txt is gone, so the files of a folder go before
// its sub-folders are entered. F/a cannot be emptied because of its system file, and the exception
// ends the run there, so F/b/later.txt is never reached. The system file at the top does not stop
// plain.txt from going.
TEST(FolderTreeTest, SystemFileInASubFolderEndsTheEmptyingThere) {
  TempDir tmp;
  WriteTree(
      tmp.path(),
      {{"F/sys.bin", "s"}, {"F/a/sys.bin", "s"}, {"F/b/later.txt", "l"}, {"F/plain.txt", "p"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  fs->SetAttributes(tmp / "F/sys.bin", kAttrSystem);
  fs->SetAttributes(tmp / "F/a/sys.bin", kAttrSystem);
  EXPECT_THROW(EmptyFolderTree(*fs, tmp / "F"), FileSystemError);
  EXPECT_EQ(FilesOf(ReadTree(tmp / "F")),
            (Tree{{"sys.bin", "s"}, {"a/sys.bin", "s"}, {"b/later.txt", "l"}}));
}

// Descending into a folder link would delete files outside F, so the link itself has to go without
// being followed.
TEST(FolderTreeTest, LinksAreRemovedAsLinksAndTheirTargetsStay) {
  TempDir tmp;
  WriteTree(tmp.path(), {{"Outside/keep.txt", "k"}, {"far.txt", "f"}, {"F/own.txt", "o"}});
  // The last argument tells a link to a folder (true) from one to a file (false). Where either
  // cannot be made, the test is skipped, not failed.
  if (!TryLink(tmp / "Outside", tmp / "F/folder link", true) ||
      !TryLink(tmp / "far.txt", tmp / "F/file link", false)) {
    GTEST_SKIP() << "no links here";
  }
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  EmptyFolderTree(*fs, tmp / "F");
  EXPECT_TRUE(stdfs::is_empty(tmp / "F"));
  EXPECT_EQ(ReadBytes(tmp / "Outside/keep.txt"), "k");
  EXPECT_EQ(ReadBytes(tmp / "far.txt"), "f");
}

TEST(FolderTreeTest, MissingOrEmptyFolderIsNoFailure) {
  TempDir tmp;
  WriteTree(tmp.path(), {{"Empty/", ""}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  EXPECT_NO_THROW(EmptyFolderTree(*fs, tmp / "Missing"));
  EXPECT_NO_THROW(EmptyFolderTree(*fs, tmp / "Empty"));
  // The call on a missing folder must not create it either.
  EXPECT_FALSE(stdfs::exists(tmp / "Missing"));
}

// Phase 7's emptying, each file FilesInFolderTree finds allowed to go but `kept`; returns how
// many files stayed.
std::size_t EmptyAround(FileSystem& fs, const std::string& folder,
                        const std::vector<std::string>& spared, const std::string& kept = {}) {
  // One relations object serves both the listing and the emptying, so the two judge spared folders
  // with the same knowledge.
  FolderRelations relations(fs);
  std::unordered_set<std::string> deletable;
  for (const std::string& file : FilesInFolderTree(fs, folder, spared, relations)) {
    // The comparison is by exact text, so `kept` must be spelled as the listing spells it. The
    // empty default equals no listed path, and every listed file may then go.
    if (file != kept) {
      deletable.insert(file);
    }
  }
  return EmptyFolderTree(fs, folder, {spared, relations, deletable});
}

TEST(FolderTreeTest, SparedFoldersStayAndTheWayToThemIsEmptiedAround) {
  TempDir tmp;
  WriteTree(tmp.path(), {{"F/keep/k.txt", "k"},
                         {"F/way/to/kept/k.txt", "k"},
                         {"F/way/loose.txt", "l"},
                         {"F/way/other/o.txt", "o"},
                         {"F/gone/g.txt", "g"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // F/KEEP is spelled in other letters than the folder on disk, F/keep, and must spare it all the
  // same. The result is 0 because files inside spared folders do not count as having stayed.
  EXPECT_EQ(EmptyAround(*fs, tmp / "F", {tmp / "F/KEEP", tmp / "F/way/to/kept"}), 0u);
  EXPECT_EQ(FilesOf(ReadTree(tmp / "F")), (Tree{{"keep/k.txt", "k"}, {"way/to/kept/k.txt", "k"}}));
}

TEST(FolderTreeTest, AFileWithoutItsCopyStaysWithTheFoldersAboveIt) {
  TempDir tmp;
  WriteTree(tmp.path(), {{"F/a/b/kept.txt", "k"},
                         {"F/a/b/gone.txt", "g"},
                         {"F/a/.hidden", "h"},
                         {"F/other/o.txt", "o"},
                         {"F/top.txt", "t"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  fs->SetAttributes(tmp / "F/a/.hidden", kAttrHidden);
  FolderRelations relations(*fs);
  const std::vector<std::string> files = FilesInFolderTree(*fs, tmp / "F", {}, relations);
  // The hidden file is listed like the other four; left out, it would not be in the deletable set.
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(EmptyAround(*fs, tmp / "F", {}, tmp / "F/a/b/kept.txt"), 1u);
  // Folder entries are compared here as well: a/ and a/b/ stay because kept.txt lies below them,
  // while other/ is gone.
  EXPECT_EQ(ReadTree(tmp / "F"), (Tree{{"a/", ""}, {"a/b/", ""}, {"a/b/kept.txt", "k"}}));
}

// A link is normally removed as a link, but here the spared path F/link/kept runs through it, and
// removing it would cut that path off.
TEST(FolderTreeTest, ALinkOnTheWayToASparedFolderStays) {
  TempDir tmp;
  WriteTree(tmp.path(), {{"Outside/kept/k.txt", "k"}, {"F/own.txt", "o"}});
  if (!TryLink(tmp / "Outside", tmp / "F/link", true)) {
    GTEST_SKIP() << "no links here";
  }
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  EXPECT_EQ(EmptyAround(*fs, tmp / "F", {tmp / "F/link/kept"}), 0u);
  // Reading through F/link shows both that the link still leads somewhere and that its target was
  // not emptied.
  EXPECT_EQ(FilesOf(ReadTree(tmp / "F/link")), (Tree{{"kept/k.txt", "k"}}));
  EXPECT_FALSE(stdfs::exists(tmp / "F/own.txt"));
}

// One row for each command, so that every test below runs the same checks on both. The folder is
// relative to the fixture's temporary folder, and the three texts are the ones the user is
// expected to see.
struct EmptyCommand {
  const char* label;
  EmptyingOutcome (*run)(FileSystem&, const ProgramFolders&, Frontend&);
  const char* folder;
  const char* question;
  const char* status;
  const char* done;
};

const EmptyCommand kCommands[] = {
    {"Temp_Path", EmptyTempFolder, "App/Temp_Path", texts::kAskEmptyTemp, texts::kStatusEmptyTemp,
     texts::kTempEmptied},
    {"Unused Gauges", EmptyUnusedGaugesFolder, "App/Unused Gauges", texts::kAskEmptyUnused,
     texts::kStatusEmptyUnused, texts::kUnusedEmptied},
};

TEST(EmptyWorkingFolderTest, YesEmptiesTheFolderBehindTheProgressWindow) {
  for (const EmptyCommand& c : kCommands) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    WriteTree(f.tmp / c.folder,
              {{"cub/aircraft.cfg", "x"}, {"cub/model/folders.mdl", "m"}, {"a.gau", "g"}});
    f.native->SetAttributes(f.tmp / c.folder + kSep + "a.gau", kAttrReadOnly);
    f.frontend.Answer({true});
    EXPECT_EQ(c.run(*f.native, f.folders, f.frontend), EmptyingOutcome::kEmptied);
    // The whole transcript is compared, which fixes the order: the question comes before the
    // progress window, and the window closes before the closing message.
    EXPECT_EQ(f.frontend.transcript, (Lines{std::string("ask: ") + c.question + " -> Yes",
                                            "progress: show", std::string("status: ") + c.status,
                                            "progress: close", std::string("inform: ") + c.done}));
    EXPECT_TRUE(stdfs::is_directory(f.tmp / c.folder));
    EXPECT_TRUE(stdfs::is_empty(f.tmp / c.folder));
  }
}

TEST(EmptyWorkingFolderTest, NoLeavesTheFolderAndShowsNothingMore) {
  for (const EmptyCommand& c : kCommands) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    WriteTree(f.tmp / c.folder, {{"a.gau", "g"}});
    // No answer was queued, and the transcript below shows that the frontend then records No.
    EXPECT_EQ(c.run(*f.native, f.folders, f.frontend), EmptyingOutcome::kDeclined);
    EXPECT_EQ(f.frontend.transcript, (Lines{std::string("ask: ") + c.question + " -> No"}));
    EXPECT_EQ(ReadBytes(f.tmp / c.folder + kSep + "a.gau"), "g");
  }
}

TEST(EmptyWorkingFolderTest, WhatStaysIsNamedBehindTheSameMessage) {
  for (const EmptyCommand& c : kCommands) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    // A system file in a sub-folder keeps that folder; one at the top is never even listed by
    // the emptying, so without a look at what is left the message would seem true.
    WriteTree(f.tmp / c.folder, {{"a/sys.bin", "s"}, {"Thumbs.db", "t"}, {"gone.gau", "g"}});
    f.native->SetAttributes(f.tmp / c.folder + kSep + "a" + kSep + "sys.bin", kAttrSystem);
    f.native->SetAttributes(f.tmp / c.folder + kSep + "Thumbs.db", kAttrSystem | kAttrHidden);
    f.frontend.Answer({true});
    EXPECT_EQ(c.run(*f.native, f.folders, f.frontend), EmptyingOutcome::kLeftSome);
    EXPECT_EQ(f.frontend.transcript.back(), std::string("inform: ") + c.done);
    const std::string& detail = f.frontend.details.back();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // detail begins with the count. The two entries are a and Thumbs.db; sys.bin is covered by its
    // folder.
    EXPECT_EQ(detail.rfind("2 entries are still in the folder.\n", 0), 0u) << detail;
    EXPECT_NE(detail.find("a: a folder that could not be emptied\n"), std::string::npos) << detail;
    EXPECT_NE(detail.find("Thumbs.db: a system file, which the emptying never deletes\n"),
              std::string::npos)
        << detail;
    // Only folder a adds a failure. Thumbs.db is still there but was never tried, so two entries
    // remain with one failed operation.
    EXPECT_NE(detail.find("1 operation failed."), std::string::npos) << detail;
    EXPECT_FALSE(stdfs::exists(f.tmp / c.folder + kSep + "gone.gau"));
  }
}

TEST(EmptyWorkingFolderTest, MissingFolderStillGetsItsMessageAndIsNotMade) {
  for (const EmptyCommand& c : kCommands) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    // This removes only an empty folder, so nothing may be written into it first.
    stdfs::remove(f.tmp / c.folder);
    f.frontend.Answer({true});
    // The outcome is left unchecked; the test is about the message and the folder staying absent.
    c.run(*f.native, f.folders, f.frontend);
    EXPECT_EQ(f.frontend.transcript.back(), std::string("inform: ") + c.done);
    EXPECT_FALSE(stdfs::exists(f.tmp / c.folder));
  }
}

}  // namespace
}  // namespace hb::test
