// A removal of several variants at once undone from its one record: all of them come back; and
// one stopped after any of its changes is finished or rolled back as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// Fleet A and B share a texture folder Fleet C does not use; Jet goes with its folder and
// offers its gauge.
void WriteSetHangar(RemovalFixture& f) {
  f.Write(kCub);
  f.Write(kJet);
  f.Write({{"Aircraft/Fleet/aircraft.cfg",
            "[fltsim.0]\r\ntitle=Fleet A\r\nsim=fleet\r\ntexture=shared\r\n\r\n"
            "[fltsim.1]\r\ntitle=Fleet C\r\nsim=fleet\r\ntexture=own\r\n\r\n"
            "[fltsim.2]\r\ntitle=Fleet B\r\nsim=fleet\r\ntexture=shared\r\n"},
           {"Aircraft/Fleet/fleet.air", "air"},
           {"Aircraft/Fleet/texture.shared/s1.bmp", "s1"},
           {"Aircraft/Fleet/texture.shared/s2.bmp", "s2"},
           {"Aircraft/Fleet/texture.own/o.bmp", "o"}});
}

const std::vector<std::string> kSet = {"Fleet B", "Jet", "Fleet A"};

// The entries in which two trees differ, one line each: empty for equal trees.
std::string Differences(const Tree& actual, const Tree& expected) {
  std::string out;
  for (const auto& [path, bytes] : actual) {
    const auto it = expected.find(path);
    if (it == expected.end()) {
      out += "extra " + path + "\n";
    } else if (it->second != bytes) {
      out += "changed " + path + "\n";
    }
  }
  for (const auto& [path, bytes] : expected) {
    if (actual.count(path) == 0) {
      out += "missing " + path + "\n";
    }
  }
  return out;
}

std::string Said(const RecordingFrontend& frontend) {
  std::string text;
  for (const std::string& line : frontend.Lines({"ask:", "inform:", "warn:", "error:"})) {
    text += line + "\n";
  }
  for (const std::string& detail : frontend.details) {
    text += detail + "\n";
  }
  return text;
}

std::string OnlyRecordId(RemovalFixture& f) {
  const std::vector<StoredRecord> records = FindRecords(*f.native, f.folders).records;
  EXPECT_EQ(records.size(), 1u);
  return records.empty() ? "" : records.front().record.id;
}

TEST(RemovalSetRestoreTest, TheRecordOfASetRestoresEveryVariant) {
  RemovalFixture f;
  WriteSetHangar(f);
  f.Build();
  const Tree before = ReadTree(f.folders.SimFolder);
  const std::vector<std::string> list = f.frontend.list;
  ASSERT_EQ(f.RemoveSet(kSet, {true, true}), RemovalOutcome::kCompleted);
  const std::string id = OnlyRecordId(f);
  const RecordListing listing = FindRecords(*f.native, f.folders);
  // The Restore window's entry: how many, and the first titles.
  EXPECT_EQ(listing.records.front().record.title, "3 variants: Fleet A, Fleet B, Jet")
      << listing.records.front().record.title;
  EXPECT_EQ(RestoreRemoval(*f.native, f.folders, f.inventory, id, false, f.frontend),
            RestoreOutcome::kDone);
  EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
  EXPECT_EQ(f.frontend.list, list);
  RecordListing after = FindRecords(*f.native, f.folders);
  EXPECT_EQ(FindRecord(after, id)->record.state, RecordState::kRestored);
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

Tree Without(Tree tree, const std::string& path) {
  tree.erase(path);
  return tree;
}

// One variant out of the set at a time, by title; the record keeps the rest until the last.
TEST(RemovalSetRestoreTest, OneVariantOfASetIsRestoredAloneAndTheRecordStillRestoresTheRest) {
  RemovalFixture f;
  WriteSetHangar(f);
  f.Build();
  const Tree before = ReadTree(f.folders.SimFolder);
  std::vector<std::string> list = f.frontend.list;
  ASSERT_EQ(f.RemoveSet(kSet, {true, true}), RemovalOutcome::kCompleted);
  const std::string id = OnlyRecordId(f);
  const auto restore = [&](const std::string& title) {
    return RestoreVariant(*f.native, f.folders, f.inventory, id, title, false, f.frontend);
  };

  // Fleet B comes back into the aircraft.cfg that stayed, with the texture it shared with A.
  ASSERT_EQ(restore("Fleet B"), RestoreOutcome::kDone);
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Fleet/aircraft.cfg")),
            "[fltsim.0]\r\ntitle=Fleet C\r\nsim=fleet\r\ntexture=own\r\n\r\n"
            "[fltsim.1]\r\ntitle=Fleet B\r\nsim=fleet\r\ntexture=shared\r\n");
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Fleet/texture.shared/s2.bmp")), "s2");
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet")));
  EXPECT_EQ(Sorted(f.frontend.list),
            (std::vector<std::string>{"Cub Blue", "Cub Red", "Fleet B", "Fleet C"}));
  // A second time is refused, and changes nothing.
  const Tree once = ReadTree(f.folders.SimFolder);
  EXPECT_EQ(restore("Fleet B"), RestoreOutcome::kRefused);
  EXPECT_NE(Said(f.frontend).find("\"Fleet B\" of the record " + id + " was restored already"),
            std::string::npos)
      << Said(f.frontend);
  EXPECT_EQ(ReadTree(f.folders.SimFolder), once);
  EXPECT_EQ(restore("Nobody"), RestoreOutcome::kRefused);

  // Jet's folder went whole: it comes back as it was, its gauge with it.
  ASSERT_EQ(restore("Jet"), RestoreOutcome::kDone);
  for (const auto& [path, bytes] : before) {
    if (path.rfind("Aircraft/Jet/", 0) == 0 || path.rfind("Gauges/", 0) == 0) {
      EXPECT_EQ(ReadTree(f.folders.SimFolder).count(path), 1u) << path;
    }
  }
  RecordListing listing = FindRecords(*f.native, f.folders);
  EXPECT_EQ(FindRecord(listing, id)->record.state, RecordState::kComplete);

  // The record restores what is left: Fleet A.
  ASSERT_EQ(RestoreRemoval(*f.native, f.folders, f.inventory, id, false, f.frontend),
            RestoreOutcome::kDone)
      << Said(f.frontend);
  EXPECT_EQ(Sorted(f.frontend.list), Sorted(list));
  const std::string fleetCfg = "Aircraft/Fleet/aircraft.cfg";
  EXPECT_EQ(
      Differences(Without(ReadTree(f.folders.SimFolder), fleetCfg), Without(before, fleetCfg)), "");
  listing = FindRecords(*f.native, f.folders);
  EXPECT_EQ(FindRecord(listing, id)->record.state, RecordState::kRestored);
}

// Undoing the restore of one variant removes it again, and it can be restored once more.
TEST(RemovalSetRestoreTest, TheRestoreOfOneVariantIsUndoneAndTheVariantIsRemovedAgain) {
  RemovalFixture f;
  WriteSetHangar(f);
  f.Build();
  ASSERT_EQ(f.RemoveSet(kSet, {true, true}), RemovalOutcome::kCompleted);
  const std::string id = OnlyRecordId(f);
  const Tree removed = ReadTree(f.folders.SimFolder);
  ASSERT_EQ(RestoreVariant(*f.native, f.folders, f.inventory, id, "Jet", false, f.frontend),
            RestoreOutcome::kDone);
  RecordListing listing = FindRecords(*f.native, f.folders);
  std::string restoreId;
  for (const StoredRecord& stored : listing.records) {
    if (stored.record.kind == RecordKind::kRestore) {
      restoreId = stored.record.id;
      EXPECT_EQ(stored.record.title, "Jet");
    }
  }
  ASSERT_EQ(RestoreRemoval(*f.native, f.folders, f.inventory, restoreId, false, f.frontend),
            RestoreOutcome::kDone)
      << Said(f.frontend);
  EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), removed), "");
  EXPECT_EQ(RestoreVariant(*f.native, f.folders, f.inventory, id, "Jet", false, f.frontend),
            RestoreOutcome::kDone)
      << Said(f.frontend);
  EXPECT_TRUE(stdfs::exists(f.Sim("Aircraft/Jet/jet.air")));
}

// A removal of the set, stopped before its n-th change (n < 0: the hangar as written).
struct KilledSet {
  RemovalFixture f;
  bool killed = false;

  KilledSet(int n, bool onThreads) {
    WriteSetHangar(f);
    f.Build();
    if (n < 0) {
      return;
    }
    FailingFileSystem fs(*f.native);
    if (onThreads) {
      fs.AnswerSameVolume(false);
      fs.AllowConcurrency();
    }
    fs.KillAtChange(n);
    try {
      f.RemoveSet(fs, kSet, {true, true, false});
    } catch (const Killed&) {
      killed = true;
    }
  }
};

TEST(RemovalSetRestoreTest, ASetStoppedAfterEachChangeIsFinishedOrRolledBackAsOne) {
  Tree before;
  Tree whole;
  Tree wholeBackups;
  {
    KilledSet untouched(-1, false);
    before = ReadTree(untouched.f.folders.SimFolder);
    KilledSet run(0, false);
    ASSERT_FALSE(run.killed);
    whole = ReadTree(run.f.folders.SimFolder);
    wholeBackups = run.f.BackupFiles();
  }
  for (const bool onThreads : {false, true}) {
    SCOPED_TRACE(onThreads ? "copies on threads" : "moves");
    int n = 1;
    for (bool reachedTheEnd = false; !reachedTheEnd; ++n) {
      SCOPED_TRACE("stopped before change " + std::to_string(n));
      for (const Recovery how : {Recovery::kFinish, Recovery::kRollBack}) {
        KilledSet k(n, onThreads);
        if (!k.killed) {
          reachedTheEnd = true;
          break;
        }
        RemovalFixture& f = k.f;
        const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
        if (unfinished.empty()) {
          // Stopped before its record was written: nothing of the simulator had changed.
          EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
          continue;
        }
        ASSERT_EQ(unfinished.size(), 1u);
        f.frontend.answers = {true};  // the gauge question, when the stop came before it
        ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr, unfinished.front().record.id, how,
                                 f.frontend),
                  RestoreOutcome::kDone);
        const Tree sim = ReadTree(f.folders.SimFolder);
        if (how == Recovery::kRollBack) {
          EXPECT_EQ(Differences(sim, before), "");
        } else {
          EXPECT_EQ(Differences(sim, whole), "");
          EXPECT_EQ(Differences(f.BackupFiles(), wholeBackups), "");
        }
        EXPECT_TRUE(UnfinishedRemovals(*f.native, f.folders).empty());
      }
    }
    EXPECT_GT(n, 15);
  }
}

}  // namespace
}  // namespace hb::test
