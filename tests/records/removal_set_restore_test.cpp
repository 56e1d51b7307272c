// A removal of several variants at once undone from its one record: all of them come back; and
// one stopped after any of its changes is finished or rolled back as one.
#include <gtest/gtest.h>

#include <memory>

#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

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
