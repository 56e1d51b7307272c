// Nothing goes without its copy: phase 7 backs up what no variant names before it empties the
// folder, a file whose copy fails stays with its folder, and a copy never replaces a different
// file in Temp_Path.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backup_target.h"
#include "platform/byte_text.h"
#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// The detail of the closing message.
std::string ClosingDetail(const RecordingFrontend& frontend) {
  return DetailOf(frontend, std::string("inform: ") + texts::kRemovalCompleted);
}

TEST(RemovalBackupTest, PhaseSevenBacksUpWhatIsLeftAndAFailedCopyKeepsItsFolder) {
  // Backups on another volume are copies; on the same one a move is tried first.
  for (const bool sameVolume : {false, true}) {
    SCOPED_TRACE(sameVolume ? "same volume" : "another volume");
    RemovalFixture f;
    f.Write(kJet);
    f.Write({{"Aircraft/Jet/docs/manual.txt", "m"}, {"Aircraft/Jet/docs/deep/notes.txt", "n"}});
    f.Build();
    f.Select("Jet");
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory, 0);
    const std::string text = RenderPlanText(plan);
    EXPECT_NE(text.find("    " + f.Sim("Aircraft/Jet/docs/manual.txt") + "  ->  " +
                        f.Backup("jet/docs/manual.txt") + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(plan.leftoverFiles.size(), 3u);  // readme.txt and the two in docs

    FailingFileSystem fs(*f.native);
    fs.AnswerSameVolume(sameVolume);
    fs.FailPath(FsOp::kMove, f.Sim("Aircraft/Jet/docs/deep/notes.txt"));
    fs.FailPath(FsOp::kCopy, f.Sim("Aircraft/Jet/docs/deep/notes.txt"));
    EXPECT_EQ(f.Remove(fs, {true, false}), RemovalOutcome::kCompleted);
    EXPECT_EQ(ReadTree(f.Sim("Aircraft/Jet")),
              (Tree{{"docs/", ""}, {"docs/deep/", ""}, {"docs/deep/notes.txt", "n"}}));
    EXPECT_EQ(ReadBytes(f.Backup("jet/docs/manual.txt")), "m");
    EXPECT_EQ(ReadBytes(f.Backup("jet/readme.txt")), "leftover");
    EXPECT_FALSE(stdfs::exists(f.Backup("jet/docs/deep/notes.txt")));
    const std::string detail = ClosingDetail(f.frontend);
    EXPECT_NE(detail.find("The folder " + f.Sim("Aircraft/Jet") +
                          " stays: 1 file in it has no backup copy.\n"),
              std::string::npos)
        << detail;
    // The failed move is the copy's to report: the message is the one a copy alone gives.
    EXPECT_EQ(detail.find("move "), std::string::npos) << detail;
  }
}

// A file written between its copy and its deletion would take the write with it: it stays with
// its new bytes, its copy stands as made, the closing message names it, and the rest goes on.
TEST(RemovalBackupTest, AFileWrittenWhileItIsBackedUpStays) {
  struct Case {
    const char* label;
    std::string written;  // below the simulator folder
    std::string backup;   // its copy, below Temp_Path
    bool threads;         // copies on several threads
  };
  const Case cases[] = {
      {"a part's file", "Aircraft/Jet/MODEL/jet.mdl", "jet/model/jet.mdl", false},
      {"a part's file, copies on several threads", "Aircraft/Jet/MODEL/jet.mdl",
       "jet/model/jet.mdl", true},
      {"a file of the variant in the aircraft folder", "Aircraft/Jet/jet.air", "jet/jet.air",
       false},
      {"a file left in the folder, deleted with it later", "Aircraft/Jet/readme.txt",
       "jet/readme.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    const std::string written = f.Sim(c.written);
    const std::string before = ReadBytes(written);
    FailingFileSystem fs(*f.native);
    fs.AnswerSameVolume(false);
    if (c.threads) {
      fs.AllowConcurrency();
    }
    fs.AfterCopy([&](const std::string& from, const std::string&) {
      if (EqualsNoCase(from, written)) {
        WriteTree(f.folders.SimFolder, {{c.written, "written meanwhile"}});
      }
    });
    EXPECT_EQ(f.Remove(fs, {true, false}), RemovalOutcome::kCompleted);
    EXPECT_EQ(ReadBytes(written), "written meanwhile");
    EXPECT_EQ(ReadBytes(f.Backup(c.backup)), before);
    const std::string detail = ClosingDetail(f.frontend);
    EXPECT_NE(detail.find(written), std::string::npos) << detail;
    EXPECT_NE(detail.find(kWrittenSinceCopy), std::string::npos) << detail;
    EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet/jet_kbc.txt")));
  }
}

// Another file put under the name between the copy and the deletion, with the size and time of
// the one copied, is not the file that was copied: it stays, and the closing message names it.
TEST(RemovalBackupTest, AFileReplacedWhileItIsBackedUpStays) {
  RemovalFixture f;
  f.Write(kJet);
  f.Build();
  f.Select("Jet");
  const std::string replaced = f.Sim("Aircraft/Jet/MODEL/jet.mdl");
  FailingFileSystem fs(*f.native);
  fs.AnswerSameVolume(false);
  fs.AfterCopy([&](const std::string& from, const std::string&) {
    if (EqualsNoCase(from, replaced)) {
      ReplaceKeepingSizeAndTime(replaced, "jmdL");
    }
  });
  EXPECT_EQ(f.Remove(fs, {true, false}), RemovalOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(replaced), "jmdL");
  EXPECT_EQ(ReadBytes(f.Backup("jet/model/jet.mdl")), "jmdl");
  const std::string detail = ClosingDetail(f.frontend);
  EXPECT_NE(detail.find(replaced + ": " + kWrittenSinceCopy), std::string::npos) << detail;
}

// A texture that is a link is backed up by the bytes it leads to, and its link goes: the plan
// says that a restore brings it back as a plain file, and the restore does, the file it led
// to untouched.
TEST(RemovalBackupTest, ALinkedTextureIsSaidToComeBackAsAPlainFile) {
  RemovalFixture f;
  f.Write(kJet);
  f.Write({{"Shared/jet.bmp", "shared bytes"}});
  const std::string texture = f.Sim("Aircraft/Jet/texture/shared.bmp");
  if (!TryLink(f.Sim("Shared/jet.bmp"), texture, false)) {
    GTEST_SKIP() << "no file links here";
  }
  f.Build();
  f.Select("Jet");
  const std::string text = RenderPlanText(PlanRemoval(*f.native, f.folders, f.inventory, 0));
  EXPECT_NE(text.find(texture + "  ->  " + f.Backup("jet/texture/shared.bmp") +
                      "  (a link: a restore brings it back as a plain file with the bytes it "
                      "leads to)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("jet.bmp  (a link"), std::string::npos) << text;

  EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
  const std::vector<StoredRecord> records = FindRecords(*f.native, f.folders).records;
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(
      RestoreRemoval(*f.native, f.folders, f.inventory, records[0].record.id, false, f.frontend),
      RestoreOutcome::kDone);
  EXPECT_FALSE(stdfs::is_symlink(texture));
  EXPECT_EQ(ReadBytes(texture), "shared bytes");
  EXPECT_EQ(ReadBytes(f.Sim("Shared/jet.bmp")), "shared bytes");
}

// A different file under the wanted name gets a numbered copy beside it; the same bytes there
// already need no second copy.
TEST(RemovalBackupTest, ACopyNeverReplacesADifferentFile) {
  RemovalFixture f;
  f.Write(kJet);
  f.Build();
  WriteTree(f.Backup("jet"), {{"jet.air", "an older flight model"}, {"jet_check.cfg", "jcheck"}});
  f.Select("Jet");
  const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory, 0);
  const std::string text = RenderPlanText(plan);
  EXPECT_NE(text.find(f.Sim("Aircraft/Jet/jet.air") + "  ->  " + f.Backup("jet/jet (2).air") +
                      "  (a different file has that name in the backup folder)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(f.Sim("Aircraft/Jet/jet_check.cfg") + "  ->  " +
                      f.Backup("jet/jet_check.cfg") + "  (the same file is there already)\n"),
            std::string::npos)
      << text;

  EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet")));
  EXPECT_EQ(ReadBytes(f.Backup("jet/jet.air")), "an older flight model");
  EXPECT_EQ(ReadBytes(f.Backup("jet/jet (2).air")), "jair");
  EXPECT_EQ(ReadBytes(f.Backup("jet/jet_check.cfg")), "jcheck");
  EXPECT_FALSE(stdfs::exists(f.Backup("jet/jet_check (2).cfg")));
  const std::string detail = ClosingDetail(f.frontend);
  EXPECT_NE(detail.find(f.Sim("Aircraft/Jet/jet.air") + " was backed up as " +
                        f.Backup("jet/jet (2).air") + ", beside a different file of that name.\n"),
            std::string::npos)
      << detail;
}

// Two files of one plan that would take one backup name do not: the second is numbered.
TEST(RemovalBackupTest, TwoFilesOfOnePlanNeverShareACopy) {
  RemovalFixture f;
  f.Write(kJet);
  // A folder named Gauges in the aircraft folder backs up where the gauges of the panel go.
  f.Write({{"Aircraft/Jet/Gauges/jet_gauges.gau", "an old copy in the aircraft folder"}});
  f.Build();
  f.Select("Jet");
  EXPECT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
  const Tree backups = f.BackupFiles();
  EXPECT_EQ(backups.at("jet/Gauges/jet_gauges.gau"), "jetg");
  EXPECT_EQ(backups.at("jet/Gauges/jet_gauges (2).gau"), "an old copy in the aircraft folder");
}

// Temporary files a copy of the program left when it stopped half-way go before the first
// change, in the aircraft folder, its part folders and its backup folders; they are no part of
// the plan, and a file of the user's that only looks alike is backed up as any other.
TEST(RemovalBackupTest, TemporaryFilesLeftByACrashAreRemovedFirst) {
  const std::string stale = ".hb-1a2-3-4f5.tmp";
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last ? "the last variant" : "one of two");
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    const std::string folder = last ? "Aircraft/Jet/" : "Aircraft/Cub/";
    const std::string part = last ? "texture/" : "texture.red/";
    const std::string backup = last ? "jet/" : "cub/";
    f.Write({{folder + stale, "half"},
             {folder + part + stale, "half"},
             {folder + ".hb-notes.tmp", "mine"}});
    WriteTree(f.Backup(""), {{backup + stale, "half"}, {backup + part + stale, "half"}});
    f.Build();
    f.Select(last ? "Jet" : "Cub Red");
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory,
                                         static_cast<std::size_t>(f.frontend.selected));
    EXPECT_EQ(RenderPlanText(plan).find(stale), std::string::npos);
    EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    for (const auto& tree : {f.SimFiles(), f.BackupFiles()}) {
      for (const auto& [path, bytes] : tree) {
        EXPECT_EQ(path.find(stale), std::string::npos) << path;
      }
    }
    if (last) {
      EXPECT_EQ(ReadBytes(f.Backup("jet/.hb-notes.tmp")), "mine");
    } else {
      EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/.hb-notes.tmp")), "mine");
    }
  }
}

// Twin and TWIN are two folders where letter case counts, but their backup folder would be one.
TEST(RemovalBackupTest, FoldersThatWouldShareABackupFolderStopTheRemoval) {
  RemovalFixture f;
  f.Write({{"Aircraft/Twin/aircraft.cfg", "[fltsim.0]\r\ntitle=Twin\r\nsim=a\r\n"},
           {"Aircraft/Twin/a.air", "a"}});
  f.Write({{"Aircraft/TWIN/aircraft.cfg", "[fltsim.0]\r\ntitle=TWIN\r\nsim=b\r\n"},
           {"Aircraft/TWIN/b.air", "b"}});
  if (stdfs::equivalent(f.Sim("Aircraft/Twin"), f.Sim("Aircraft/TWIN"))) {
    GTEST_SKIP() << "letter case does not count here";
  }
  f.Build();
  const Tree before = f.SimFiles();
  f.Select("Twin");
  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kFailed);
  EXPECT_EQ(f.frontend.Lines({"error:"}),
            (std::vector<std::string>{std::string("error: ") + texts::kRemovalError}));
  const std::string error = DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError);
  EXPECT_NE(error.find("another aircraft folder, " + f.Sim("Aircraft/TWIN") +
                       ", differs from it only in letter case"),
            std::string::npos)
      << error;
  EXPECT_EQ(f.SimFiles(), before);
  EXPECT_TRUE(f.BackupFiles().empty());
}

}  // namespace
}  // namespace hb::test
