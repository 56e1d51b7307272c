// A removal undone from its record: the simulator folder comes back byte for byte; a restore in
// the way of a changed file or a changed backup changes nothing; and a removal stopped after any
// one of its steps can be finished or rolled back to a consistent folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "demo_hangar.h"
#include "hangar_generator.h"
#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"
#include "support/code_page_override.h"
#include "support/failing_file_system.h"

namespace hb {

void PrintTo(const FolderAttributes& attributes, std::ostream* out) {
  const auto bits = [out](const std::optional<std::uint32_t>& value, bool hex) {
    if (value) {
      *out << std::showbase << (hex ? std::hex : std::oct) << *value << std::dec;
    } else {
      *out << "none";
    }
  };
  *out << "{stored ";
  bits(attributes.stored, true);
  *out << ", mode ";
  bits(attributes.mode, false);
  *out << "}";
}

}  // namespace hb

namespace hb::test {
namespace {

// What the boxes said, for a failure's message.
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

// The entries in which two trees differ, one line each: empty for equal trees.
std::string Differences(const Tree& actual, const Tree& expected) {
  std::string out;
  for (const auto& [path, bytes] : actual) {
    const auto it = expected.find(path);
    if (it == expected.end()) {
      out += "extra " + path + "\n";
    } else if (it->second != bytes) {
      out += "changed " + path + ": " + bytes.substr(0, 200) + "\n";
    }
  }
  for (const auto& [path, bytes] : expected) {
    if (actual.count(path) == 0) {
      out += "missing " + path + "\n";
    }
  }
  return out;
}

std::vector<StoredRecord> Records(RemovalFixture& f) {
  return FindRecords(*f.native, f.folders).records;
}

// The one removal record the fixture holds.
std::string OnlyRecordId(RemovalFixture& f) {
  const std::vector<StoredRecord> records = Records(f);
  EXPECT_EQ(records.size(), 1u);
  return records.empty() ? "" : records.front().record.id;
}

RestoreOutcome Restore(RemovalFixture& f, const std::string& id) {
  return RestoreRemoval(*f.native, f.folders, f.inventory, id, false, f.frontend);
}

// The whole simulator folder, folders included, and the backups beside it.
struct Disk {
  Tree sim;
  Tree temp;
  bool operator==(const Disk&) const = default;
};

Disk Read(const RemovalFixture& f) {
  return {ReadTree(f.folders.SimFolder), ReadTree(f.tmp / "App/Temp_Path")};
}

// Removes every list line in turn, each on a fresh copy written by `write`, and restores it;
// then undoes the restore.
template <typename Write>
void RoundTripEveryLine(Write write) {
  std::size_t lines = 0;
  for (std::size_t line = 0; line == 0 || line < lines; ++line) {
    RemovalFixture f;
    write(f);
    f.Build();
    lines = f.frontend.list.size();
    ASSERT_GT(lines, 0u);
    SCOPED_TRACE(f.frontend.list[line]);
    const Tree before = ReadTree(f.folders.SimFolder);
    f.frontend.selected = static_cast<int>(line);
    // Yes to the removal and to its gauges, No to moving unused gauges away in the rebuild.
    const bool asksGauges = PlanRemoval(*f.native, f.folders, f.inventory, line).askGauges;
    const RemovalOutcome outcome =
        asksGauges ? f.Remove({true, true, false}) : f.Remove({true, false});
    ASSERT_EQ(outcome, RemovalOutcome::kCompleted);
    const Tree removed = ReadTree(f.folders.SimFolder);
    ASSERT_NE(removed, before);

    ASSERT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
    EXPECT_EQ(f.frontend.list.size(), lines);

    // The restore is recorded too, and undoing it removes the variant again.
    std::string restoreId;
    for (const StoredRecord& r : Records(f)) {
      if (r.record.kind == RecordKind::kRestore) {
        restoreId = r.record.id;
      } else {
        EXPECT_EQ(r.record.state, RecordState::kRestored);
      }
    }
    ASSERT_EQ(Restore(f, restoreId), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), removed), "");
  }
}

TEST(RemovalRestoreTest, EveryVariantOfTheDemoComesBackByteForByte) {
  RoundTripEveryLine([](RemovalFixture& f) { demo::WriteDemoHangar(f.folders.SimFolder); });
}

TEST(RemovalRestoreTest, EveryVariantOfGeneratedHangarsWithSharedPartsComesBack) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    RoundTripEveryLine([seed](RemovalFixture& f) {
      hangar::HangarShape shape;
      shape.out = f.folders.SimFolder;
      shape.folders = 3;
      shape.variantsPerFolder = 3;
      shape.gauges = 12;
      shape.seed = seed;
      hangar::GenerateHangar(shape);
    });
  }
}

TEST(RemovalRestoreTest, AConflictOrAChangedBackupStopsItBeforeAnyChange) {
  struct Case {
    const char* label;
    std::string path;  // written after the removal, below the temporary folder
    const char* says;  // in the error's detail
  };
  const Case cases[] = {
      {"a new file where a part was", "Sim/Aircraft/Jet/jet.air", "exists with other bytes"},
      {"a backup with other bytes", "App/Temp_Path/jet/jet.air", "has changed"},
      {"a gauge back in place with other bytes", "Sim/Gauges/jet_gauges.gau",
       "exists with other bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
    WriteTree(f.tmp.path(), {{c.path, "other bytes"}});
    const Disk disk = Read(f);
    f.frontend.transcript.clear();
    f.frontend.details.clear();

    EXPECT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kRefused);
    EXPECT_EQ(Differences(Read(f).sim, disk.sim) + Differences(Read(f).temp, disk.temp), "");
    const std::string detail =
        DetailOf(f.frontend, "error: The aircraft cannot be restored. Nothing was changed.");
    EXPECT_NE(detail.find(Native(f.tmp / c.path)), std::string::npos) << detail;
    EXPECT_NE(detail.find(c.says), std::string::npos) << detail;
    EXPECT_EQ(Records(f).front().record.state, RecordState::kComplete);
  }
}

// A file put back by hand with the bytes of its moved backup, but a time of its own, stands in
// no restore's way, a gauge's neither, and the restore that took it as done can be undone in
// turn. Bytes of the same size that differ still do.
TEST(RemovalRestoreTest, AFileWithTheBytesOfItsMovedBackupIsNoConflict) {
  struct Case {
    const char* label;
    const char* path;  // below the simulator folder, written after the removal
    const char* bytes;
    bool restored;
  };
  const Case cases[] = {
      {"a part file", "Aircraft/Jet/jet.air", "jair", true},
      {"a gauge", "Gauges/jet_gauges.gau", "jetg", true},
      {"the same size, other bytes", "Aircraft/Jet/jet.air", "jaiR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    const Tree before = ReadTree(f.folders.SimFolder);
    f.Build();
    f.Select("Jet");
    ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
    const std::string removalId = OnlyRecordId(f);
    const std::vector<RecordStep> steps = Records(f).front().record.steps;
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [](const RecordStep& step) {
      return step.kind == StepKind::kBackUp && step.moved;
    })) << "the backups were moved";
    const Tree removed = ReadTree(f.folders.SimFolder);
    WriteTree(f.folders.SimFolder, {{c.path, c.bytes}});
    std::filesystem::last_write_time(
        f.Sim(c.path), std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));

    if (!c.restored) {
      EXPECT_EQ(Restore(f, removalId), RestoreOutcome::kRefused);
      continue;
    }
    ASSERT_EQ(Restore(f, removalId), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
    std::string restoreId;
    for (const StoredRecord& stored : Records(f)) {
      if (stored.record.kind == RecordKind::kRestore) {
        restoreId = stored.record.id;
      }
    }
    ASSERT_EQ(Restore(f, restoreId), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), removed), "");
  }
}

TEST(RemovalRestoreTest, AnAircraftCfgChangedSinceGetsTheSectionAddedAtItsEnd) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  f.Select("Cub Red");
  ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
  const std::string cfg = f.Sim("Aircraft/Cub/aircraft.cfg");
  const std::string changed =
      ReadBytes(cfg) + "\r\n[fltsim.1]\r\ntitle=Cub Green\r\ntexture=green\r\n";
  WriteTree(f.folders.SimFolder, {{"Aircraft/Cub/aircraft.cfg", changed}});

  ASSERT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kDone) << Said(f.frontend);
  EXPECT_EQ(ReadBytes(cfg),
            changed +
                "[fltsim.2]\r\ntitle=Cub Red\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\n"
                "texture=red\r\nchecklist=cub_check\r\n\r\n");
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/texture.red/red.bmp")), "red");
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Blue", "Cub Green", "Cub Red"}));
}

TEST(RemovalRestoreTest, ARecordRestoredAlreadyOrUnknownIsRefused) {
  RemovalFixture f;
  f.Write(kJet);
  f.Build();
  f.Select("Jet");
  ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
  const std::string id = OnlyRecordId(f);
  ASSERT_EQ(Restore(f, id), RestoreOutcome::kDone);
  EXPECT_EQ(Restore(f, id), RestoreOutcome::kRefused);
  EXPECT_EQ(Restore(f, "19990101T000000Z"), RestoreOutcome::kRefused);
}

// The first step of `kind` in `record`.
RecordStep& FirstStep(RemovalRecord& record, StepKind kind) {
  for (RecordStep& step : record.steps) {
    if (step.kind == kind && !step.gauge) {
      return step;
    }
  }
  ADD_FAILURE() << "no " << StepName(kind) << " step";
  return record.steps.front();
}

// A record is a file anything can change: one edited to reach beyond its simulator folder and
// its own backups is refused by a restore, a finish and a roll-back alike, naming the step, and
// nothing changes, inside the simulator folder or out of it.
TEST(RemovalRestoreTest, ATamperedRecordIsRefusedBeforeAnyChange) {
  enum class Run { kRestore, kRestoreOfRestore, kFinish, kRollBack };
  struct Case {
    const char* label;
    Run run;
    void (*tamper)(RemovalFixture&, RemovalRecord&);
  };
  const Case cases[] = {
      {"a move back onto the file it moves", Run::kRestoreOfRestore,
       [](RemovalFixture&, RemovalRecord& r) {
         RecordStep& move = FirstStep(r, StepKind::kMove);
         move.from = move.to;
       }},
      {"a backup that is its own file", Run::kRestore,
       [](RemovalFixture&, RemovalRecord& r) {
         RecordStep& backUp = FirstStep(r, StepKind::kBackUp);
         backUp.from = backUp.to;
       }},
      {"a path climbing out of the simulator folder", Run::kRestore,
       [](RemovalFixture& f, RemovalRecord& r) {
         FirstStep(r, StepKind::kBackUp).from =
             f.folders.SimFolder + Native("/Aircraft/Jet/../../Outside/made.txt");
       }},
      {"an absolute path outside", Run::kRestore,
       [](RemovalFixture& f, RemovalRecord& r) {
         FirstStep(r, StepKind::kBackUp).from = f.tmp / "Outside/made.txt";
       }},
      {"a file copied from outside into the simulator", Run::kRollBack,
       [](RemovalFixture& f, RemovalRecord& r) {
         FirstStep(r, StepKind::kBackUp).to = f.tmp / "Outside/hostname";
       }},
      {"write-cfg on another aircraft's aircraft.cfg", Run::kRestore,
       [](RemovalFixture& f, RemovalRecord& r) {
         FirstStep(r, StepKind::kWriteCfg).to =
             f.folders.SimFolder + Native("/Aircraft/Cub/aircraft.cfg");
       }},
      {"a text of aircraft.cfg kept outside the backups", Run::kRestore,
       [](RemovalFixture& f, RemovalRecord& r) {
         FirstStep(r, StepKind::kWriteCfg).before->file = f.tmp / "Outside/hostname";
       }},
      {"a finish that backs a file up outside", Run::kFinish,
       [](RemovalFixture& f, RemovalRecord& r) {
         RecordStep step;
         step.from = f.folders.SimFolder + Native("/Aircraft/Cub/cub.air");
         step.to = f.tmp / "Outside/cub.air";
         r.steps.push_back(step);
       }},
      {"a finish that makes a folder outside", Run::kFinish,
       [](RemovalFixture& f, RemovalRecord& r) {
         RecordStep step;
         step.kind = StepKind::kCreateFolder;
         step.to = f.tmp / "Outside/New";
         r.steps.push_back(step);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    WriteTree(f.tmp.path(), {{"Outside/hostname", "host"}});
    f.Write(kCub);
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
    std::string id = OnlyRecordId(f);
    if (c.run == Run::kRestoreOfRestore) {
      ASSERT_EQ(Restore(f, id), RestoreOutcome::kDone) << Said(f.frontend);
      for (const StoredRecord& r : Records(f)) {
        if (r.record.kind == RecordKind::kRestore) {
          id = r.record.id;
        }
      }
    }
    RecordListing listing = FindRecords(*f.native, f.folders);
    StoredRecord stored = *FindRecord(listing, id);
    if (c.run == Run::kFinish || c.run == Run::kRollBack) {
      stored.record.state = RecordState::kInProgress;
    }
    c.tamper(f, stored.record);
    SaveRecord(*f.native, stored);
    const Disk before = Read(f);
    const Tree outside = ReadTree(f.tmp / "Outside");

    RestoreOutcome outcome = RestoreOutcome::kDone;
    switch (c.run) {
      case Run::kRestore:
      case Run::kRestoreOfRestore:
        outcome = Restore(f, id);
        break;
      case Run::kFinish:
      case Run::kRollBack:
        outcome = RecoverRemoval(*f.native, f.folders, &f.inventory, id,
                                 c.run == Run::kFinish ? Recovery::kFinish : Recovery::kRollBack,
                                 f.frontend);
        break;
    }
    EXPECT_EQ(outcome, RestoreOutcome::kRefused);
    EXPECT_NE(Said(f.frontend).find("goes beyond what the record may change"), std::string::npos)
        << Said(f.frontend);
    EXPECT_EQ(Differences(Read(f).sim, before.sim), "");
    EXPECT_EQ(Differences(Read(f).temp, before.temp), "");
    EXPECT_EQ(Differences(ReadTree(f.tmp / "Outside"), outside), "");
  }
}

// A record restores only into the simulator folder it was made for: named by another road it is
// that folder still, but another folder is refused and nothing changes.
TEST(RemovalRestoreTest, ARecordRestoresOnlyIntoItsOwnSimulatorFolder) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  WriteTree(f.tmp.path(), {{"Other/Aircraft/", ""}, {"Other/Gauges/", ""}});
  f.Build();
  f.Select("Jet");
  ASSERT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
  const std::string id = OnlyRecordId(f);
  const Disk before = Read(f);

  const ProgramFolders own = f.folders;
  f.folders.SimFolder = f.tmp / "Other";
  f.folders.AircraftFolder = f.tmp / "Other/Aircraft";
  f.folders.GaugesFolder = f.tmp / "Other/Gauges";
  EXPECT_EQ(Restore(f, id), RestoreOutcome::kRefused);
  EXPECT_NE(Said(f.frontend).find("was made for the simulator folder"), std::string::npos)
      << Said(f.frontend);
  EXPECT_EQ(ReadTree(f.tmp / "Other"), (Tree{{"Aircraft/", ""}, {"Gauges/", ""}}));
  f.folders = own;
  EXPECT_EQ(Read(f), before);

  if (TryLink(own.SimFolder, f.tmp / "SimLink", true)) {
    f.folders.SimFolder = f.tmp / "SimLink";
  }
  EXPECT_EQ(Restore(f, id), RestoreOutcome::kDone) << Said(f.frontend);
}

// Jet with a texture folder of several files, which a removal copying its backups shares out.
void WriteJetHangar(RemovalFixture& f) {
  f.Write(kCub);
  f.Write(kJet);
  for (int i = 1; i <= 5; ++i) {
    f.Write({{"Aircraft/Jet/texture/jet" + std::to_string(i) + ".bmp", std::string(i, 'j')}});
  }
}

// A removal that shares, borrows and takes gauges, the program stopped before its n-th change
// (with n < 0, the hangar before it). `onThreads`: its backups are copies, made on several
// threads, so the stop finds some of them done out of order.
struct KilledRemoval {
  RemovalFixture f;
  bool killed = false;

  KilledRemoval(int n, bool onThreads) {
    WriteJetHangar(f);
    f.Build();
    f.Select("Jet");
    Run(n, onThreads);
  }

  // The removal of line `line` of the hangar `write` makes, its gauges taken where asked.
  KilledRemoval(int n, bool onThreads, void (*write)(RemovalFixture&), std::size_t line,
                bool gauges = true) {
    write(f);
    f.Build();
    f.frontend.selected = static_cast<int>(line);
    Run(n, onThreads, PlanRemoval(*f.native, f.folders, f.inventory, line).askGauges, gauges);
  }

  // With n == 0 the removal runs through, on the file system a stopped one would have. The
  // moving of unused gauges in the rebuild is answered No.
  void Run(int n, bool onThreads, bool asksGauges = true, bool gauges = true) {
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
      if (asksGauges) {
        f.Remove(fs, {true, gauges, false});
      } else {
        f.Remove(fs, {true, false});
      }
    } catch (const Killed&) {
      killed = true;
    }
  }
};

// The simulator folder and the backups of the whole removal, gauges removed or kept.
struct Outcome {
  Tree sim;
  Tree backups;
};

Outcome WholeRemoval(bool gauges) {
  RemovalFixture f;
  WriteJetHangar(f);
  f.Build();
  f.Select("Jet");
  EXPECT_EQ(f.Remove({true, gauges, false}), RemovalOutcome::kCompleted);
  return {ReadTree(f.folders.SimFolder), f.BackupFiles()};
}

// Stops the removal `make(n)` makes before its n-th change, for n from 1 until one runs through,
// once for each way of recovering it; calls `early` with each stopped before its record was
// written, and `check` with the others. Returns the first n that ran through.
template <typename Make, typename Early, typename Check>
int ForEachStop(Make make, Early early, Check check) {
  int n = 1;
  for (bool reachedTheEnd = false; !reachedTheEnd; ++n) {
    SCOPED_TRACE("stopped before change " + std::to_string(n));
    for (const Recovery how : {Recovery::kFinish, Recovery::kRollBack}) {
      const std::unique_ptr<KilledRemoval> k = make(n);
      if (!k->killed) {
        reachedTheEnd = true;
        break;
      }
      RemovalFixture& f = k->f;
      const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
      if (unfinished.empty()) {
        early(f);
      } else {
        check(f, unfinished, how);
      }
    }
  }
  return n;
}

TEST(RemovalRestoreTest, ARemovalStoppedAfterEachStepIsFinishedOrRolledBack) {
  const Outcome withGauges = WholeRemoval(true);
  Tree before;
  {
    KilledRemoval untouched(-1, false);
    before = ReadTree(untouched.f.folders.SimFolder);
  }
  for (const bool onThreads : {false, true}) {
    SCOPED_TRACE(onThreads ? "copies on threads" : "moves");
    const auto make = [&](int n) { return std::make_unique<KilledRemoval>(n, onThreads); };
    // Stopped before its record was written: nothing of the simulator had changed.
    const auto early = [&](const RemovalFixture& f) {
      EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
    };
    const int n = ForEachStop(
        make, early,
        [&](RemovalFixture& f, const std::vector<StoredRecord>& unfinished, Recovery how) {
          ASSERT_EQ(unfinished.size(), 1u);
          // A finish of a removal stopped before its gauge answer was written asks it again.
          f.frontend.answers = {true};
          // The inventory's rebuild is left out: the round trips above show it.
          const RestoreOutcome outcome = RecoverRemoval(
              *f.native, f.folders, nullptr, unfinished.front().record.id, how, f.frontend);
          ASSERT_EQ(outcome, RestoreOutcome::kDone) << Said(f.frontend);
          const Tree sim = ReadTree(f.folders.SimFolder);
          if (how == Recovery::kRollBack) {
            EXPECT_EQ(Differences(sim, before), "");
          } else {
            // The gauges were answered Yes: stopped before the answer, the finish asks again.
            EXPECT_EQ(Differences(sim, withGauges.sim), "");
            EXPECT_EQ(Differences(f.BackupFiles(), withGauges.backups), "");
          }
          EXPECT_TRUE(UnfinishedRemovals(*f.native, f.folders).empty());
        });
    EXPECT_GT(n, 10);
  }
}

// Jet with folders inside its part folders: one empty, one holding a file.
void WriteJetWithInnerFolders(RemovalFixture& f) {
  f.Write(kJet);
  f.Write({{"Aircraft/Jet/texture/night/jet_n.bmp", "night"}, {"Aircraft/Jet/sound/empty/", ""}});
}

// Jet without its texture folder, which still gets its empty backup folder.
void WriteJetWithoutTexture(RemovalFixture& f) {
  for (const auto& [path, bytes] : kJet) {
    if (path.find("/texture/") == std::string::npos) {
      f.Write({{path, bytes}});
    }
  }
}

// Jet with its readme read-only: the folder goes with it all the same.
void WriteJetReadOnlyReadme(RemovalFixture& f) {
  f.Write(kJet);
  f.native->SetAttributes(f.Sim("Aircraft/Jet/readme.txt"), kAttrReadOnly);
}

// Jet with a read-only gauge: the removal keeps it and says so, and so does a finish.
void WriteJetReadOnlyGauge(RemovalFixture& f) {
  f.Write(kJet);
  f.native->SetAttributes(f.Sim("Gauges/jet_gauges.gau"), kAttrReadOnly);
}

void WriteDemo(RemovalFixture& f) {
  demo::WriteDemoHangar(f.folders.SimFolder);
}

void WriteSharingHangar(RemovalFixture& f) {
  hangar::HangarShape shape;
  shape.out = f.folders.SimFolder;
  shape.folders = 2;
  shape.variantsPerFolder = 3;
  shape.gauges = 6;
  shape.seed = 1;
  hangar::GenerateHangar(shape);
}

// Both trees whole, folders included; the backups without the records, which are named by
// their time and tell how they were made.
Disk WholeDisk(const RemovalFixture& f) {
  return {ReadTree(f.folders.SimFolder), WithoutRecords(ReadTree(f.tmp / "App/Temp_Path"))};
}

std::string Differences(const Disk& actual, const Disk& expected) {
  return Differences(actual.sim, expected.sim) + Differences(actual.temp, expected.temp);
}

struct StoppedHangar {
  const char* label;
  void (*write)(RemovalFixture&);
  std::size_t line;
};

// One test per hangar: under Wine, where each stop costs a process's worth of file operations,
// the hangars can then run side by side.
class StoppedRemovalTest : public ::testing::TestWithParam<StoppedHangar> {};

INSTANTIATE_TEST_SUITE_P(
    Hangars, StoppedRemovalTest,
    ::testing::Values(
        StoppedHangar{"jet alone in its folder", WriteJetHangar, 2},
        StoppedHangar{"part folders with folders inside", WriteJetWithInnerFolders, 0},
        StoppedHangar{"a part folder missing", WriteJetWithoutTexture, 0},
        StoppedHangar{"a read-only file left in the folder", WriteJetReadOnlyReadme, 0},
        StoppedHangar{"a read-only gauge", WriteJetReadOnlyGauge, 0},
        StoppedHangar{"demo, first line", WriteDemo, 0},
        StoppedHangar{"demo, fourth line", WriteDemo, 3},
        StoppedHangar{"generated, shared parts", WriteSharingHangar, 1}));

// A removal stopped at any change after its record stands and then finished leaves the disk the
// removal run through leaves; rolled back, the simulator folder it started from.
TEST_P(StoppedRemovalTest, FinishedLeavesTheDiskOfOneRunThrough) {
  const StoppedHangar& hangar = GetParam();
  SCOPED_TRACE(hangar.label);
  for (const bool onThreads : {false, true}) {
    SCOPED_TRACE(onThreads ? "copies on threads" : "moves");
    // Run through with the gauges answered Yes, as every stopped removal was answered.
    Disk ranThrough;
    {
      KilledRemoval whole(0, onThreads, hangar.write, hangar.line, true);
      ASSERT_FALSE(whole.killed);
      ranThrough = WholeDisk(whole.f);
    }
    const Tree before =
        ReadTree(KilledRemoval(-1, onThreads, hangar.write, hangar.line).f.folders.SimFolder);
    ASSERT_NE(ranThrough.sim, before);
    const auto make = [&](int n) {
      return std::make_unique<KilledRemoval>(n, onThreads, hangar.write, hangar.line);
    };
    const auto early = [&](const RemovalFixture& f) {
      EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
    };
    ForEachStop(make, early,
                [&](RemovalFixture& f, const std::vector<StoredRecord>& unfinished, Recovery how) {
                  f.frontend.answers = {true};  // the gauge question, should the finish ask it
                  ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr,
                                           unfinished.front().record.id, how, f.frontend),
                            RestoreOutcome::kDone)
                      << Said(f.frontend);
                  if (how == Recovery::kFinish) {
                    // Answered Yes, the gauges go even when the stop came before their question.
                    EXPECT_EQ(Differences(WholeDisk(f), ranThrough), "");
                    if (hangar.write == WriteJetReadOnlyGauge) {
                      // Kept, and said so, as the removal run through says it.
                      const std::string detail =
                          DetailOf(f.frontend, std::string("inform: ") + texts::kRecoveryCompleted);
                      EXPECT_NE(detail.find(f.Sim("Gauges/jet_gauges.gau")), std::string::npos)
                          << detail;
                    }
                  } else {
                    EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
                  }
                });
  }
}

#ifndef _WIN32
// Jet with its texture folder, a folder in it and their files named by bytes that are not UTF-8,
// as a Linux tool may leave them: the program reads them in the code page (texture=été), and
// only the disk tells them from the UTF-8 names it would make itself.
void WriteJetWithNamesNotUtf8(RemovalFixture& f) {
  for (const auto& [path, bytes] : kJet) {
    if (path == "Aircraft/Jet/aircraft.cfg") {
      std::string cfg = bytes;
      cfg.replace(cfg.find("texture=\r\n"), 10, "texture=\xE9t\xE9\r\n");
      f.Write({{path, cfg}});
    } else if (path.find("/texture/") == std::string::npos) {
      f.Write({{path, bytes}});
    }
  }
  f.Write({{"Aircraft/Jet/texture.\xE9t\xE9/\xC9"
            "cran.bmp",
            "screen"},
           {"Aircraft/Jet/texture.\xE9t\xE9/d\xE9tail/n\xE9on.bmp", "inner"}});
}

// The same hangar with the aircraft folder itself named by bytes that are not UTF-8, and in it an
// empty folder so named: no file below either carries the spelling of its name into a backup (the
// aircraft's backup folder is the program's own name for it, made in UTF-8).
void WriteEcranWithNamesNotUtf8(RemovalFixture& f) {
  WriteJetWithNamesNotUtf8(f);
  std::filesystem::rename(f.Sim("Aircraft/Jet"), f.Sim("Aircraft/\xC9"
                                                       "cran"));
  f.Write(
      {{"Aircraft/\xC9"
        "cran/\xC9"
        "cran/",
        ""}});
}

// Every name comes back with its own bytes, from a restore and from a roll-back alike, and the
// backups keep them too: a folder made again under the UTF-8 form of its name would be another
// folder to every Linux tool, and its files gone from their place.
TEST(RemovalRestoreTest, NamesNotUtf8OnDiskComeBackWithTheirBytes) {
  const CodePageOverride codePage(1252);
  struct Hangar {
    const char* label;
    void (*write)(RemovalFixture&);
    std::vector<std::string> backups;
  };
  const Hangar hangars[] = {
      {"texture folder",
       WriteJetWithNamesNotUtf8,
       {"jet/texture.\xE9t\xE9/\xC9"
        "cran.bmp",
        "jet/texture.\xE9t\xE9/d\xE9tail/n\xE9on.bmp"}},
      {"aircraft folder and an empty one",
       WriteEcranWithNamesNotUtf8,
       {"\xC3\x89"
        "cran/texture.\xE9t\xE9/\xC9"
        "cran.bmp"}},
  };
  for (const Hangar& hangar : hangars) {
    SCOPED_TRACE(hangar.label);
    {
      RemovalFixture f;
      hangar.write(f);
      f.Build();
      f.Select("Jet");
      const Tree before = ReadTree(f.folders.SimFolder);
      ASSERT_EQ(f.Remove({true, true, false}), RemovalOutcome::kCompleted) << Said(f.frontend);
      const Tree backups = f.BackupFiles();
      for (const std::string& backup : hangar.backups) {
        EXPECT_EQ(backups.count(backup), 1u) << backup;
      }
      ASSERT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kDone) << Said(f.frontend);
      EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
    }
    for (const bool onThreads : {false, true}) {
      SCOPED_TRACE(onThreads ? "copies on threads" : "moves");
      const Tree before =
          ReadTree(KilledRemoval(-1, onThreads, hangar.write, 0).f.folders.SimFolder);
      Disk ranThrough;
      {
        KilledRemoval whole(0, onThreads, hangar.write, 0);
        ranThrough = WholeDisk(whole.f);
      }
      ForEachStop(
          [&](int n) { return std::make_unique<KilledRemoval>(n, onThreads, hangar.write, 0); },
          [&](const RemovalFixture& f) {
            EXPECT_EQ(Differences(ReadTree(f.folders.SimFolder), before), "");
          },
          [&](RemovalFixture& f, const std::vector<StoredRecord>& unfinished, Recovery how) {
            f.frontend.answers = {true};
            ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr, unfinished.front().record.id,
                                     how, f.frontend),
                      RestoreOutcome::kDone)
                << Said(f.frontend);
            EXPECT_EQ(how == Recovery::kRollBack
                          ? Differences(ReadTree(f.folders.SimFolder), before)
                          : Differences(WholeDisk(f), ranThrough),
                      "");
          });
    }
  }
}
#endif

// A restore stopped at any change after its record stands and then finished leaves the disk the
// restore run through leaves; rolled back, the disk the removal left, every file, a gauge caught
// half-way through its move back included, in exactly one of its two places.
TEST(RemovalRestoreTest, AStoppedRestoreFinishedLeavesTheDiskOfOneRunThrough) {
  const auto removed = [](RemovalFixture& f) {
    WriteJetHangar(f);
    f.Build();
    f.Select("Jet");
    EXPECT_EQ(f.Remove({true, true, false}), RemovalOutcome::kCompleted);
    f.frontend.transcript.clear();
  };
  Disk ranThrough;
  Disk removedDisk;
  {
    RemovalFixture f;
    removed(f);
    removedDisk = WholeDisk(f);
    ASSERT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kDone) << Said(f.frontend);
    ranThrough = WholeDisk(f);
  }
  bool reachedTheEnd = false;
  for (int n = 1; !reachedTheEnd; ++n) {
    SCOPED_TRACE("stopped before change " + std::to_string(n));
    for (const Recovery how : {Recovery::kFinish, Recovery::kRollBack}) {
      SCOPED_TRACE(how == Recovery::kFinish ? "finished" : "rolled back");
      RemovalFixture f;
      removed(f);
      const std::string id = OnlyRecordId(f);
      FailingFileSystem fs(*f.native);
      fs.KillAtChange(n);
      try {
        RestoreRemoval(fs, f.folders, f.inventory, id, false, f.frontend);
        reachedTheEnd = true;
        break;
      } catch (const Killed&) {
      }
      const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
      if (unfinished.empty()) {
        continue;  // stopped before the restore's record was written
      }
      ASSERT_EQ(unfinished.size(), 1u);
      ASSERT_EQ(unfinished.front().record.kind, RecordKind::kRestore);
      ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr, unfinished.front().record.id, how,
                               f.frontend),
                RestoreOutcome::kDone)
          << Said(f.frontend);
      EXPECT_EQ(Differences(WholeDisk(f), how == Recovery::kFinish ? ranThrough : removedDisk), "");
    }
  }
}

TEST(RemovalRestoreTest, AtStartUpEachCutShortRemovalIsOfferedToBeFinishedThenRolledBack) {
  struct Case {
    std::initializer_list<bool> answers;
    std::size_t stepsDone;  // 0: rolled back; 1: finished; 2: left for the next start
  };
  for (const Case& c : {Case{{true}, 1}, Case{{false, true}, 0}, Case{{false, false}, 2}}) {
    KilledRemoval k(8, false);
    ASSERT_TRUE(k.killed);
    RemovalFixture& f = k.f;
    f.frontend.answers.clear();
    f.frontend.transcript.clear();
    f.frontend.Answer(c.answers);
    EXPECT_TRUE(OfferRecovery(*f.native, f.folders, f.frontend));
    const std::vector<std::string> asked = f.frontend.Lines({"ask:"});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().find("ask: The removal of \"Jet\" was cut short (record "), 0u)
        << asked.front();
    EXPECT_EQ(UnfinishedRemovals(*f.native, f.folders).empty(), c.stepsDone != 2);
    EXPECT_EQ(f.native->Exists(f.Sim("Aircraft/Jet/jet.air")), c.stepsDone != 1);
  }
}

// What Jet's folders hold of their own, set before its removal: a stored value Wine does not
// read back (read-only on a folder), permission bits other than the usual ones, none stored.
using FolderLooks = std::map<std::string, FolderAttributes>;

FolderLooks JetFolderLooks() {
  return {{"Aircraft/Jet", {std::nullopt, 0770}},
          {"Aircraft/Jet/MODEL", {0x11, 0750}},
          {"Aircraft/Jet/texture", {0x10, 0700}}};
}

void WriteJetWithFolderLooks(RemovalFixture& f) {
  WriteJetHangar(f);
  for (const auto& [folder, looks] : JetFolderLooks()) {
    f.native->SetFolderAttributes(f.Sim(folder), looks);
  }
}

FolderLooks FolderLooksOf(RemovalFixture& f) {
  FolderLooks now;
  for (const auto& [folder, looks] : JetFolderLooks()) {
    now[folder] = f.native->GetFolderAttributes(f.Sim(folder));
  }
  return now;
}

// A removed folder comes back as it was, whichever undo brings it back: a restore, a roll-back
// of a removal stopped at any change, a finish of a restore stopped at any change. A record
// older than the folders' attributes still restores the folders.
TEST(RemovalRestoreTest, RemovedFoldersComeBackWithTheirAttributes) {
#ifdef _WIN32
  // Wine, where the Windows build is tested, keeps no attribute of a folder but hidden and
  // system, and either keeps the folder out of a removal; the backend's own test covers them.
  GTEST_SKIP() << "no folder attribute that Wine keeps survives a removal";
#endif
  const FolderLooks wanted = JetFolderLooks();
  const auto removed = [](RemovalFixture& f) {
    WriteJetWithFolderLooks(f);
    f.Build();
    f.Select("Jet");
    ASSERT_EQ(f.Remove({true, true, false}), RemovalOutcome::kCompleted);
    ASSERT_FALSE(f.native->Exists(f.Sim("Aircraft/Jet")));
  };
  {
    SCOPED_TRACE("restored");
    RemovalFixture f;
    removed(f);
    ASSERT_EQ(Restore(f, OnlyRecordId(f)), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(FolderLooksOf(f), wanted);
  }
  {
    SCOPED_TRACE("a record without them");
    RemovalFixture f;
    removed(f);
    StoredRecord stored = Records(f).front();
    for (RecordStep& step : stored.record.steps) {
      step.folderAttributes.reset();
    }
    SaveRecord(*f.native, stored);
    ASSERT_EQ(Restore(f, stored.record.id), RestoreOutcome::kDone) << Said(f.frontend);
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Jet/MODEL/jet.mdl")), "jmdl");
  }
  std::size_t jetLine = 0;
  {
    RemovalFixture f;
    WriteJetWithFolderLooks(f);
    f.Build();
    f.Select("Jet");
    jetLine = static_cast<std::size_t>(f.frontend.selected);
  }
  for (int n = 1;; ++n) {
    SCOPED_TRACE("removal stopped before change " + std::to_string(n) + ", rolled back");
    KilledRemoval k(n, false, WriteJetWithFolderLooks, jetLine);
    if (!k.killed) {
      break;
    }
    RemovalFixture& f = k.f;
    const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
    if (!unfinished.empty()) {
      ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr, unfinished.front().record.id,
                               Recovery::kRollBack, f.frontend),
                RestoreOutcome::kDone)
          << Said(f.frontend);
    }
    EXPECT_EQ(FolderLooksOf(f), wanted);
  }
  for (int n = 1;; ++n) {
    SCOPED_TRACE("restore stopped before change " + std::to_string(n) + ", finished");
    RemovalFixture f;
    removed(f);
    FailingFileSystem fs(*f.native);
    fs.KillAtChange(n);
    try {
      RestoreRemoval(fs, f.folders, f.inventory, OnlyRecordId(f), false, f.frontend);
      break;
    } catch (const Killed&) {
    }
    const std::vector<StoredRecord> unfinished = UnfinishedRemovals(*f.native, f.folders);
    if (unfinished.empty()) {
      continue;  // stopped before the restore's record was written
    }
    ASSERT_EQ(RecoverRemoval(*f.native, f.folders, nullptr, unfinished.front().record.id,
                             Recovery::kFinish, f.frontend),
              RestoreOutcome::kDone)
        << Said(f.frontend);
    EXPECT_EQ(FolderLooksOf(f), wanted);
  }
}

}  // namespace
}  // namespace hb::test
