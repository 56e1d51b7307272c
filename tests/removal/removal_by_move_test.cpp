// Backups made by moving the files, where Temp_Path is on their volume, against backups made by
// copying and deleting them, where it is not: the same tree, the same backups with the same
// attributes and times, the same messages, a read-only file refused alike; and the record of a
// moved backup, known by its size and time of last change, checked by them when it is restored.
// Copies made on several threads at once leave what copies made one at a time leave.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// One time for every file of both runs, so that the times the backups keep can be compared.
const stdfs::file_time_type kFixedTime =
    stdfs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

void SetEveryTime(const std::string& root) {
  for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      stdfs::last_write_time(entry.path(), kFixedTime);
    }
  }
}

constexpr int kTiles = 12;

std::string Tile(int i) {
  return "texture.red/tile" + std::to_string(i) + ".bmp";
}

// A part folder with a hidden and a read-only file among enough others to share out, and a
// folder of the last variant with a read-only leftover, a numbered backup and one that is there
// already.
void WriteHangar(RemovalFixture& f) {
  f.Write(kCub);
  f.Write(kJet);
  f.Write({{"Aircraft/Cub/texture.red/shade.bmp", "shade"},
           {"Aircraft/Cub/texture.red/locked.bmp", "locked"},
           {"Aircraft/Jet/docs/manual.txt", "manual"}});
  for (int i = 0; i < kTiles; ++i) {
    f.Write({{"Aircraft/Cub/" + Tile(i), std::string(1000 * i, char('a' + i))}});
  }
  WriteTree(f.Backup("jet"), {{"jet.air", "an older flight model"}, {"jet_check.cfg", "jcheck"}});
  f.native->SetAttributes(f.Sim("Aircraft/Cub/texture.red/shade.bmp"), kAttrHidden);
  f.native->SetAttributes(f.Sim("Aircraft/Cub/texture.red/locked.bmp"), kAttrReadOnly);
  f.native->SetAttributes(f.Sim("Aircraft/Jet/docs/manual.txt"), kAttrReadOnly);
  SetEveryTime(f.tmp.path());
}

struct Entry {
  std::uint32_t attributes = 0;
  FileStatus status;
  bool operator==(const Entry&) const = default;
};

// Everything of a run that the user could see, its paths written from the temporary folder.
struct Seen {
  std::vector<RemovalOutcome> outcomes;
  Tree sim;
  Tree backups;
  std::map<std::string, Entry> backupEntries;
  std::map<std::string, std::uint32_t> simAttributes;
  std::vector<std::string> transcript;
  std::vector<std::string> details;
  int moves = 0;
  int copies = 0;
  std::vector<RemovalRecord> records;  // newest first
  std::string backupRoot;              // Temp_Path, as the record's paths begin
  std::vector<std::string> steps;      // every record's steps, paths from the temporary folder
};

// Where a run takes its backups from: by moves, by copies one at a time, by copies on threads.
enum class Backups { kMoved, kCopied, kCopiedOnThreads };

using Rules = std::function<void(FailingFileSystem&, const RemovalFixture&)>;

std::string Relative(std::string text, const std::string& tmp) {
  for (std::size_t at = text.find(tmp); at != std::string::npos; at = text.find(tmp, at)) {
    text.replace(at, tmp.size(), "<tmp>");
  }
  return text;
}

Seen RemoveCubRedThenJet(Backups backups, const Rules& rules = nullptr) {
  RemovalFixture f;
  WriteHangar(f);
  f.Build();
  FailingFileSystem fs(*f.native);
  if (backups != Backups::kMoved) {
    fs.AnswerSameVolume(false);
  }
  if (backups == Backups::kCopiedOnThreads) {
    fs.AllowConcurrency();
  }
  if (rules) {
    rules(fs, f);
  }
  Seen run;
  f.Select("Cub Red");
  run.outcomes.push_back(f.Remove(fs, {true, false}));
  f.Select("Jet");
  run.outcomes.push_back(f.Remove(fs, {true, true, false}));
  run.moves = fs.Count(FsOp::kMove);
  run.copies = fs.Count(FsOp::kCopy);

  run.sim = f.SimFiles();
  run.backups = f.BackupFiles();
  for (const auto& [path, bytes] : run.backups) {
    run.backupEntries[path] = {f.native->GetAttributes(f.Backup(path)),
                               f.native->GetFileStatus(f.Backup(path))};
  }
  for (const auto& [path, bytes] : run.sim) {
    run.simAttributes[path] = f.native->GetAttributes(f.Sim(path));
  }
  for (const std::string& line : f.frontend.transcript) {
    run.transcript.push_back(Relative(line, f.tmp.path()));
  }
  for (const std::string& detail : f.frontend.details) {
    run.details.push_back(Relative(detail, f.tmp.path()));
  }
  for (const StoredRecord& stored : FindRecords(*f.native, f.folders).records) {
    run.records.push_back(stored.record);
    for (const RecordStep& step : stored.record.steps) {
      run.steps.push_back(Relative(std::to_string(static_cast<int>(step.kind)) + " " + step.from +
                                       " " + step.to + " " + std::to_string(step.size) + " " +
                                       step.sha256 + " " +
                                       std::to_string(step.modified.value_or(-1)) +
                                       (step.moved ? " moved" : "") + (step.done ? " done" : ""),
                                   f.tmp.path()));
    }
  }
  run.backupRoot = f.tmp / "App/Temp_Path";
  return run;
}

// What the user sees of two runs: outcomes, files with their attributes and times, messages.
void ExpectTheSameToBeSeen(const Seen& a, const Seen& b) {
  EXPECT_EQ(a.outcomes, b.outcomes);
  EXPECT_EQ(a.sim, b.sim);
  EXPECT_EQ(a.backups, b.backups);
  EXPECT_EQ(a.backupEntries, b.backupEntries);
  EXPECT_EQ(a.simAttributes, b.simAttributes);
  EXPECT_EQ(a.transcript, b.transcript);
  EXPECT_EQ(a.details, b.details);
}

TEST(RemovalByMoveTest, MovedBackupsLeaveWhatCopiedOnesLeave) {
  const Seen moved = RemoveCubRedThenJet(Backups::kMoved);
  const Seen copied = RemoveCubRedThenJet(Backups::kCopied);
  EXPECT_EQ(moved.outcomes,
            (std::vector<RemovalOutcome>{RemovalOutcome::kCompleted, RemovalOutcome::kCompleted}));
  ExpectTheSameToBeSeen(moved, copied);

  // Only the copies of aircraft.cfg, which stays until its turn, and of the two read-only files,
  // which no move takes, are copies; the record test below shows the moves.
  EXPECT_EQ(moved.copies, 4);
  EXPECT_EQ(copied.moves, 0);

  // The read-only part file was refused alike: copied, then kept, with the deletion's message.
  EXPECT_EQ(moved.sim.at("Aircraft/Cub/texture.red/locked.bmp"), "locked");
  EXPECT_NE(moved.simAttributes.at("Aircraft/Cub/texture.red/locked.bmp") & kAttrReadOnly, 0u);
  EXPECT_EQ(moved.backups.at("cub/texture.red/locked.bmp"), "locked");
  const std::string refused = "delete <tmp>" + Native("/Sim/Aircraft/Cub/texture.red/locked.bmp");
  bool said = false;
  for (const std::string& detail : moved.details) {
    said = said || detail.find(refused) != std::string::npos;
  }
  EXPECT_TRUE(said) << refused;
  // The read-only leftover went in phase 7, as it always did, its backup read-only still.
  EXPECT_EQ(moved.sim.count("Aircraft/Jet/docs/manual.txt"), 0u);
  EXPECT_NE(moved.backupEntries.at("jet/docs/manual.txt").attributes & kAttrReadOnly, 0u);
  EXPECT_NE(moved.backupEntries.at("cub/texture.red/shade.bmp").attributes & kAttrHidden, 0u);
  EXPECT_EQ(moved.backups.at("jet/jet (2).air"), "jair");
}

// The record of the removal knows each backup of a file that went by its size and time of last
// change, and tells a moved one from a copied one; the copy of aircraft.cfg that stays keeps its
// SHA-256.
TEST(RemovalByMoveTest, TheRecordKnowsAMovedBackupByItsSizeAndTimeAndACopyByItsHash) {
  for (const bool otherVolume : {false, true}) {
    SCOPED_TRACE(otherVolume ? "copied" : "moved");
    const Seen run = RemoveCubRedThenJet(otherVolume ? Backups::kCopied : Backups::kMoved);
    ASSERT_EQ(run.records.size(), 2u);
    const RemovalRecord& jet = run.records[0];
    ASSERT_EQ(jet.title, "Jet");
    std::size_t backups = 0;
    for (const RecordStep& step : jet.steps) {
      SCOPED_TRACE(step.from);
      if (step.kind == StepKind::kCopy) {
        EXPECT_EQ(step.sha256.size(), 64u);
        EXPECT_FALSE(step.modified);
        EXPECT_FALSE(step.moved);
      }
      if (step.kind != StepKind::kBackUp) {
        continue;
      }
      ++backups;
      EXPECT_TRUE(step.done);
      std::string relative = step.to.substr(run.backupRoot.size() + 1);
      for (char& c : relative) {
        c = c == kSep ? '/' : c;
      }
      const Entry& backup = run.backupEntries.at(relative);
      EXPECT_EQ(step.size, backup.status.size);
      // A read-only file is copied, and so is one whose backup was there already.
      const bool readOnly = step.from.find("manual.txt") != std::string::npos;
      const bool there = step.from.find("jet_check.cfg") != std::string::npos;
      const bool moved = !otherVolume && !readOnly && !there;
      EXPECT_EQ(step.moved, moved);
      // A moved file was never read: its size and time stand for its bytes. A copy is hashed.
      if (moved) {
        EXPECT_TRUE(step.sha256.empty());
        EXPECT_EQ(step.modified, backup.status.modified);
      } else {
        EXPECT_EQ(step.sha256.size(), 64u);
        EXPECT_FALSE(step.modified);
      }
    }
    EXPECT_EQ(backups, 11u);
  }
}

// Copies shared out over several threads leave what copies made one at a time leave, failures
// included: the same tree and backups, the same messages in the same order, the same record. A
// file whose copy failed, whose backup could not be read back or which could not be deleted stays.
TEST(RemovalByMoveTest, CopiesOnSeveralThreadsLeaveWhatCopiesOneAtATimeLeave) {
  const Rules failures = [](FailingFileSystem& fs, const RemovalFixture& f) {
    fs.FailPath(FsOp::kCopy, f.Sim("Aircraft/Cub/" + Tile(3)));
    fs.FailPath(FsOp::kRead, f.Backup("cub/" + Tile(7)));
    fs.FailPath(FsOp::kDelete, f.Sim("Aircraft/Cub/" + Tile(11)));
  };
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "with failures" : "without failures");
    const Seen one = RemoveCubRedThenJet(Backups::kCopied, failing ? failures : nullptr);
    const Seen many = RemoveCubRedThenJet(Backups::kCopiedOnThreads, failing ? failures : nullptr);
    EXPECT_EQ(many.outcomes, (std::vector<RemovalOutcome>{RemovalOutcome::kCompleted,
                                                          RemovalOutcome::kCompleted}));
    ExpectTheSameToBeSeen(many, one);
    EXPECT_EQ(many.steps, one.steps);
    EXPECT_EQ(many.moves, 0);
    for (int i = 0; i < kTiles; ++i) {
      SCOPED_TRACE(Tile(i));
      const bool stays = failing && (i == 3 || i == 7 || i == 11);
      EXPECT_EQ(many.sim.count("Aircraft/Cub/" + Tile(i)), stays ? 1u : 0u);
      const bool backedUp = !failing || i != 3;
      ASSERT_EQ(many.backups.count("cub/" + Tile(i)), backedUp ? 1u : 0u);
      if (backedUp) {
        EXPECT_EQ(many.backups.at("cub/" + Tile(i)), std::string(1000 * i, char('a' + i)));
      }
    }
  }
}

// A restore checks a moved backup by its size and time of last change: untouched, it puts every
// file back as it was; one whose time or size has changed since stops it before any change.
TEST(RemovalByMoveTest, ARestoreChecksAMovedBackupByItsSizeAndTime) {
  struct Case {
    const char* label;
    std::function<void(const std::string& backup)> change;  // nothing: the backup as it was
  };
  const std::vector<Case> cases = {
      {"untouched", nullptr},
      {"touched",
       [](const std::string& backup) {
         stdfs::last_write_time(backup, kFixedTime + std::chrono::hours(1));
       }},
      {"grown, its time put back",
       [](const std::string& backup) {
         std::ofstream(backup, std::ios::binary | std::ios::app) << "x";
         stdfs::last_write_time(backup, kFixedTime);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    SetEveryTime(f.tmp.path());
    f.Build();
    const Tree before = f.SimFiles();
    f.Select("Jet");
    ASSERT_EQ(f.Remove({true, true, false}), RemovalOutcome::kCompleted);
    const RemovalRecord record = FindRecords(*f.native, f.folders).records.at(0).record;
    const std::string texture = f.Backup("jet/texture/jet.bmp");
    for (const RecordStep& step : record.steps) {
      if (step.to == texture) {
        ASSERT_TRUE(step.moved);
      }
    }
    if (c.change) {
      c.change(texture);
    }
    const Tree removed = f.SimFiles();
    // Moved back by the restore, the backup leaves Temp_Path with its size and time.
    const FileStatus backupStatus = f.native->GetFileStatus(texture);
    const RestoreOutcome outcome =
        RestoreRemoval(*f.native, f.folders, f.inventory, record.id, false, f.frontend);
    if (!c.change) {
      EXPECT_EQ(outcome, RestoreOutcome::kDone);
      EXPECT_EQ(f.SimFiles(), before);
      EXPECT_EQ(f.native->GetFileStatus(f.Sim("Aircraft/Jet/texture/jet.bmp")), backupStatus);
      continue;
    }
    EXPECT_EQ(outcome, RestoreOutcome::kRefused);
    EXPECT_EQ(f.SimFiles(), removed);
    const std::string detail =
        DetailOf(f.frontend, std::string("error: ") + texts::kRestoreRefused);
    EXPECT_NE(detail.find(texture +
                          " has changed: its size or time of last change is not the recorded one"),
              std::string::npos)
        << detail;
  }
}

// A restore takes a moved backup back by one rename and records it as a move, so that undoing
// the restore moves the file to the backups again; a copied backup (Temp_Path on another
// volume) is copied back and stays, and undoing that restore deletes the file put back.
TEST(RemovalByMoveTest, ARestoreMovesAMovedBackupBackAndItsUndoingMovesItAgain) {
  for (const bool sameVolume : {true, false}) {
    SCOPED_TRACE(sameVolume ? "moved" : "copied");
    RemovalFixture f;
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    FailingFileSystem fs(*f.native);
    if (!sameVolume) {
      fs.AnswerSameVolume(false);
    }
    ASSERT_EQ(f.Remove(fs, {true, true, false}), RemovalOutcome::kCompleted);
    const std::string file = f.Sim("Aircraft/Jet/texture/jet.bmp");
    const std::string backup = f.Backup("jet/texture/jet.bmp");
    const std::string removalId = FindRecords(*f.native, f.folders).records.at(0).record.id;
    ASSERT_EQ(RestoreRemoval(fs, f.folders, f.inventory, removalId, false, f.frontend),
              RestoreOutcome::kDone);
    const StoredRecord restore = FindRecords(*f.native, f.folders).records.at(0);
    ASSERT_EQ(restore.record.kind, RecordKind::kRestore);
    bool recorded = false;
    for (const RecordStep& step : restore.record.steps) {
      if (step.to == file) {
        recorded = true;
        EXPECT_EQ(step.kind, sameVolume ? StepKind::kMove : StepKind::kCopy);
        EXPECT_EQ(step.moved, sameVolume);
        EXPECT_TRUE(step.done);
      }
    }
    EXPECT_TRUE(recorded);
    EXPECT_EQ(ReadBytes(file), "jbmp");
    EXPECT_EQ(stdfs::exists(backup), !sameVolume);

    ASSERT_EQ(RestoreRemoval(fs, f.folders, f.inventory, restore.record.id, false, f.frontend),
              RestoreOutcome::kDone);
    EXPECT_FALSE(stdfs::exists(file));
    EXPECT_EQ(ReadBytes(backup), "jbmp");
  }
}

// The record marks its steps a few at a time. A removal whose marks never reached the disk, as
// when the program stops before it writes them, is found cut short with every move it made, and
// rolls back to the tree it started from, or is finished.
TEST(RemovalByMoveTest, MovesWhoseMarksWereNeverWrittenAreFoundOnTheDisk) {
  for (const Recovery how : {Recovery::kRollBack, Recovery::kFinish}) {
    SCOPED_TRACE(how == Recovery::kRollBack ? "rolled back" : "finished");
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.Build();
    const Tree before = f.SimFiles();
    f.Select("Jet");
    FailingFileSystem fs(*f.native);
    // The record is written when the removal starts, with the copy of aircraft.cfg and with the
    // gauge answer; nothing after that.
    fs.FailFrom(FsOp::kWrite, 4);
    ASSERT_EQ(f.Remove(fs, {true, true, false}), RemovalOutcome::kCompleted);
    const Tree removed = f.SimFiles();
    ASSERT_EQ(removed.count("Aircraft/Jet/texture/jet.bmp"), 0u);

    const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
    ASSERT_EQ(unfinished.size(), 1u);
    for (const RecordStep& step : unfinished[0].record.steps) {
      EXPECT_EQ(step.done, step.kind == StepKind::kCopy) << step.from << " " << step.to;
    }
    EXPECT_EQ(RecoverRemoval(*f.native, f.folders, &f.inventory, unfinished[0].record.id, how,
                             f.frontend),
              RestoreOutcome::kDone);
    EXPECT_EQ(f.SimFiles(), how == Recovery::kRollBack ? before : removed);
    EXPECT_TRUE(UnfinishedRemovals(*f.native, f.folders).empty());
  }
}

}  // namespace
}  // namespace hb::test
