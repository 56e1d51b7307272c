// RemoveSelectedAircraft as the user sees it: the questions, the progress window, the closing
// message and the rebuilt list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

std::string Ask(const char* text, bool yes) {
  return std::string("ask: ") + text + (yes ? " -> Yes" : " -> No");
}

const char* const kStatuses[] = {texts::kPhaseGathering,    texts::kPhaseTempFolders,
                                 texts::kPhaseAircraftData, texts::kPhaseSharedFiles,
                                 texts::kPhaseGauges,       texts::kPhaseFiles,
                                 texts::kPhaseFolder};

std::string Status(int phase) {
  return std::string("status: ") + kStatuses[phase - 1];
}

// Phases `first` to `last` (1 to 7), each status followed by its step.
Lines Phases(int first, int last) {
  Lines out;
  for (int i = first; i <= last; ++i) {
    out.push_back(Status(i));
    out.push_back("step: " + std::to_string(i));
  }
  return out;
}

// The transcript up to the first rebuild of the inventory, and whether a rebuild followed.
Lines BeforeRebuild(const RecordingFrontend& frontend, bool& rebuilt) {
  const Lines all = frontend.ProgressTranscript();
  Lines out;
  rebuilt = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + 1 < all.size() && all[i] == "progress: show" && all[i + 1] == "range: 0..2") {
      rebuilt = true;
      break;
    }
    out.push_back(all[i]);
  }
  return out;
}

Lines Concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

TEST(RemovalProtocolTest, NothingSelectedDoesNothing) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kNothingSelected);
  EXPECT_TRUE(f.frontend.transcript.empty());
}

TEST(RemovalProtocolTest, NoToTheConfirmationCancelsWithoutTouchingAnything) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  const Tree before = ReadTree(f.tmp.path());
  f.Select("Cub Red");
  EXPECT_EQ(f.Remove({false}), RemovalOutcome::kCancelled);
  EXPECT_EQ(f.frontend.transcript, (Lines{Ask(texts::kConfirmRemoval, false),
                                          std::string("inform: ") + texts::kCancelled}));
  EXPECT_EQ(ReadTree(f.tmp.path()), before);
  // The confirmation carries the plan behind its details.
  EXPECT_NE(f.frontend.details[0].find("texture.red"), std::string::npos);
}

// A stop in phases 1 to 3 shows the error, closes the progress window, rebuilds the list and
// leaves the simulator as it was.
TEST(RemovalProtocolTest, AStopInTheGuardedPhasesChangesNothing) {
  struct Case {
    const char* label;
    void (*spoil)(RemovalFixture&);  // after the line is selected
    int stoppingPhase;
    std::optional<Tree> tempPath;  // Temp_Path afterwards, where the case says
  };
  // The plan finds the first two before the confirmation, so not even a backup folder is made.
  const Case cases[] = {
      {"aircraft.cfg vanished",
       [](RemovalFixture& f) { std::filesystem::remove(f.Sim("Aircraft/Cub/aircraft.cfg")); }, 2,
       Tree{}},
      {"the section changed since the list was built",
       [](RemovalFixture& f) {
         WriteTree(f.folders.SimFolder,
                   {{"Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub Red\r\nsim=other\r\n"}});
       },
       2, Tree{}},
      {"the backup folder cannot be made",
       [](RemovalFixture& f) {
         std::filesystem::remove(f.tmp / "App/Temp_Path");
         WriteTree(f.tmp.path(), {{"App/Temp_Path", "a file where the folder should be"}});
       },
       2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kCub);
    f.Build();
    f.Select("Cub Red");
    c.spoil(f);
    const Tree before = f.SimFiles();
    EXPECT_EQ(f.Remove({true}), RemovalOutcome::kFailed);
    bool rebuilt = false;
    EXPECT_EQ(BeforeRebuild(f.frontend, rebuilt),
              Concat({{Ask(texts::kConfirmRemoval, true), "progress: show", "range: 0..7"},
                      Phases(1, c.stoppingPhase - 1),
                      {Status(c.stoppingPhase), std::string("error: ") + texts::kRemovalError,
                       "progress: close"}}));
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(f.frontend.Lines({"error:"}), (Lines{std::string("error: ") + texts::kRemovalError}));
    EXPECT_EQ(f.SimFiles(), before);
    if (c.tempPath) {
      EXPECT_EQ(ReadTree(f.tmp / "App/Temp_Path"), *c.tempPath);
    }
  }
}

// aircraft.cfg is made ready in phase 3 (checked, backed up, its new text written beside it) and
// changed first in phase 6. A failure up to that change leaves the simulator as it was, with no
// temporary file beside aircraft.cfg; the gauges may have gone before it, and the error names
// them.
TEST(RemovalProtocolTest, AFailureAroundTheAircraftCfgStepStopsTheRemoval) {
  struct Case {
    const char* label;
    const char* title;
    FsOp op;
    std::string path;  // below Sim or, starting with "@", below Temp_Path; empty: the nth call
    int nth;
    int stoppingPhase;
    RemovalOutcome outcome;
    std::string detailStart;
  };
  const Case cases[] = {
      {"aircraft.cfg is read-only", "Cub Red", FsOp::kSetAttributes, "", 0, 3,
       RemovalOutcome::kFailed, "aircraft.cfg cannot be changed: "},
      {"its attributes cannot be read", "Cub Red", FsOp::kGetAttributes,
       "Aircraft/Cub/aircraft.cfg", 0, 3, RemovalOutcome::kFailed,
       "aircraft.cfg cannot be changed: "},
      {"its backup copy cannot be made", "Cub Red", FsOp::kCopy, "@cub/aircraft.cfg", 0, 3,
       RemovalOutcome::kFailed, "The backup copy of aircraft.cfg cannot be made: "},
      {"its new text cannot be written", "Cub Red", FsOp::kWriteReplacement, "", 1, 3,
       RemovalOutcome::kFailed, "The new aircraft.cfg cannot be written: "},
      {"the replacement fails", "Cub Red", FsOp::kCommitReplacement, "Aircraft/Cub/aircraft.cfg", 0,
       6, RemovalOutcome::kFailed, "aircraft.cfg could not be replaced: "},
      {"the deletion fails after the gauges went", "Jet", FsOp::kDelete,
       "Aircraft/Jet/aircraft.cfg", 0, 6, RemovalOutcome::kFailedPartWay,
       "aircraft.cfg could not be deleted: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.Build();
    f.Select(c.title);
    const bool gauges = std::string(c.title) == "Jet";
    Tree expected = f.SimFiles();
    FailingFileSystem fs(*f.native);
    if (c.op == FsOp::kSetAttributes) {
      f.native->SetAttributes(f.Sim("Aircraft/Cub/aircraft.cfg"), kAttrReadOnly);
    } else if (c.path.empty()) {
      fs.FailNth(c.op, c.nth);
    } else {
      fs.FailPath(c.op, c.path[0] == '@' ? f.Backup(c.path.substr(1)) : f.Sim(c.path));
    }
    EXPECT_EQ(f.Remove(fs, {true, true}), c.outcome);
    bool rebuilt = false;
    const Lines before =
        Concat({{Ask(texts::kConfirmRemoval, true), "progress: show", "range: 0..7"},
                Phases(1, gauges ? 4 : c.stoppingPhase - 1)});
    const Lines gaugePhase =
        gauges ? Lines{Status(5), Ask(texts::kAskGauges, true), "step: 5"} : Lines{};
    EXPECT_EQ(BeforeRebuild(f.frontend, rebuilt),
              Concat({before,
                      gaugePhase,
                      {Status(c.stoppingPhase), std::string("error: ") + texts::kRemovalError,
                       "progress: close"}}));
    const std::string detail = DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError);
    EXPECT_EQ(detail.rfind(c.detailStart, 0), 0u) << detail;
    if (gauges) {
      // The gauges went before aircraft.cfg, each with its copy, and the message says so; the
      // variant stays listed with all its own files.
      EXPECT_EQ(f.frontend.list, (Lines{"Cub Red", "Cub Blue", "Jet"}));
      expected.erase("Gauges/jet_gauges.gau");
      EXPECT_EQ(ReadBytes(f.Backup("jet/Gauges/jet_gauges.gau")), "jetg");
      EXPECT_NE(detail.find("  " + f.Sim("Gauges/jet_gauges.gau") + "  ->  " +
                            f.Backup("jet/Gauges/jet_gauges.gau") + "\n"),
                std::string::npos)
          << detail;
    }
    Tree after = f.SimFiles();
    if (c.op == FsOp::kSetAttributes) {
      EXPECT_TRUE(f.native->GetAttributes(f.Sim("Aircraft/Cub/aircraft.cfg")) & kAttrReadOnly);
    }
    EXPECT_EQ(after, expected);  // no temporary file either
  }
}

TEST(RemovalProtocolTest, KeepingTheFolderEndsAtSixOfSevenWithoutTheGaugeQuestion) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  f.Select("Cub Red");
  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
  bool rebuilt = false;
  EXPECT_EQ(BeforeRebuild(f.frontend, rebuilt),
            Concat({{Ask(texts::kConfirmRemoval, true), "progress: show", "range: 0..7"},
                    Phases(1, 6),
                    {"progress: close", std::string("inform: ") + texts::kRemovalCompleted}}));
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(f.frontend.list, (Lines{"Cub Blue"}));
  EXPECT_EQ(f.frontend.Lines({"ask:"}).back(), Ask(kAskSweep, false));
  EXPECT_TRUE(f.frontend.details[1].empty());  // nothing skipped, nothing to detail
}

TEST(RemovalProtocolTest, RemovingTheLastVariantEndsAtSevenOfSevenAfterTheGaugeQuestion) {
  for (const bool gauges : {true, false}) {
    SCOPED_TRACE(gauges ? "gauges Yes" : "gauges No");
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    EXPECT_EQ(f.Remove({true, gauges}), RemovalOutcome::kCompleted);
    bool rebuilt = false;
    const Lines expected =
        Concat({{Ask(texts::kConfirmRemoval, true), "progress: show", "range: 0..7"},
                Phases(1, 4),
                {Status(5), Ask(texts::kAskGauges, gauges), "step: 5"},
                Phases(6, 7),
                {"progress: close", std::string("inform: ") + texts::kRemovalCompleted}});
    EXPECT_EQ(BeforeRebuild(f.frontend, rebuilt), expected);
    EXPECT_TRUE(rebuilt);
    EXPECT_FALSE(std::filesystem::exists(f.Sim("Aircraft/Jet")));
    EXPECT_EQ(std::filesystem::exists(f.Sim("Gauges/jet_gauges.gau")), !gauges);
    EXPECT_TRUE(std::filesystem::exists(f.Sim("Gauges/cub_gauges.gau")));
  }
}

TEST(RemovalProtocolTest, SkippedDeletionsStillCompleteAndAreCountedInTheDetail) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  f.native->SetAttributes(f.Sim("Aircraft/Cub/texture.red/red.bmp"), kAttrReadOnly);
  f.Select("Cub Red");
  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
  EXPECT_EQ(f.frontend.Lines({"inform:"}).front(),
            std::string("inform: ") + texts::kRemovalCompleted);
  // The file could not be deleted, and so its folder could not be removed.
  const std::string& detail = f.frontend.details[1];
  EXPECT_EQ(detail.rfind("2 operations failed.\n", 0), 0u) << detail;
  EXPECT_NE(detail.find("red.bmp"), std::string::npos) << detail;
  EXPECT_EQ(ReadBytes(f.Backup("cub/texture.red/red.bmp")), "red");
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/texture.red/red.bmp")), "red");
}

}  // namespace
}  // namespace hb::test
