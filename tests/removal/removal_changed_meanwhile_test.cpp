// What changed while a question was on the screen: after the last answer the plan is made again
// from the disk, and a removal whose plan changed stops before changing anything. Another copy
// of the program at work stops a removal or an emptying before it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/change_lock.h"
#include "platform/path.h"
#include "platform/program_lock.h"
#include "removal/empty_working_folders.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

// A RecordingFrontend that changes the disk once `question` has been answered, as the user's
// other programs may while the box is up.
class ChangingFrontend : public RecordingFrontend {
 public:
  ChangingFrontend(std::string question, std::function<void()> change)
      : question_(std::move(question)), change_(std::move(change)) {}

  bool ShowMessage(MessageKind kind, const std::string& text,
                   const MessageDetail& detail) override {
    const bool yes = RecordingFrontend::ShowMessage(kind, text, detail);
    if (kind == MessageKind::kQuestion && text == question_ && change_) {
      change_();
      change_ = nullptr;
    }
    return yes;
  }

 private:
  std::string question_;
  std::function<void()> change_;
};

TEST(RemovalChangedMeanwhileTest, APlanThatChangedStopsBeforeAnyChange) {
  struct Case {
    const char* label;
    const char* title;
    const char* question;  // answered before the change
    TreeFiles change;      // written below Sim; an empty text removes the file
    const char* stoppingPhase;
    std::string detailStart;
  };
  const std::string changed = "The files changed while the question was open";
  const Case cases[] = {
      // Phase 3 finds nothing to change before the plan is made again.
      {"aircraft.cfg vanished",
       "Cub Red",
       texts::kConfirmRemoval,
       {{"Aircraft/Cub/aircraft.cfg", ""}},
       texts::kPhaseAircraftData,
       "aircraft.cfg cannot be changed: "},
      {"another section of aircraft.cfg changed",
       "Cub Red",
       texts::kConfirmRemoval,
       {{"Aircraft/Cub/aircraft.cfg",
         kCubCfg.substr(0, kCubCfg.size() - 2) + "\r\nchecklist=cub_check\r\n"}},
       texts::kPhaseGauges,
       changed},
      {"another panel started to borrow the panel",
       "Jet",
       texts::kConfirmRemoval,
       {{"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n"},
        {"Aircraft/Kit/panel/panel.cfg", "[fltsim]\r\nalias=Jet\\panel\r\n"}},
       texts::kPhaseGauges,
       changed},
      {"another panel named a gauge while the gauge question was up",
       "Jet",
       texts::kAskGauges,
       {{"Aircraft/Cub/panel/panel.cfg", "[Window00]\r\ngauge00=jet_gauges!asi\r\n"}},
       texts::kPhaseGauges,
       changed},
      {"a file appeared in the folder that goes",
       "Jet",
       texts::kAskGauges,
       {{"Aircraft/Jet/new.txt", "new"}},
       texts::kPhaseGauges,
       changed},
  };
  // Built again after the answer, or checked by the stamps of what the build read.
  for (const bool keepSources : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (keepSources ? ", sources kept" : ""));
      RemovalFixture f;
      f.Write(kCub);
      f.Write(kJet);
      f.inventory.KeepSources(keepSources);
      f.Build();
      ASSERT_EQ(f.inventory.Sources().empty(), !keepSources);
      f.Select(c.title);
      ChangingFrontend frontend(c.question, [&] {
        for (const auto& [path, bytes] : c.change) {
          if (bytes.empty()) {
            std::filesystem::remove(f.Sim(path));
          }
        }
        TreeFiles written;
        for (const auto& file : c.change) {
          if (!file.second.empty()) {
            written.push_back(file);
          }
        }
        f.Write(written);
      });
      frontend.Answer({true, true});
      const RemovalOutcome outcome =
          RemoveSelectedAircraft(*f.native, f.folders, f.inventory,
                                 static_cast<std::size_t>(f.frontend.selected), frontend);
      EXPECT_EQ(outcome, RemovalOutcome::kFailed);
      // The stop comes before the first change, after the gauge question if there is one.
      const std::string error = std::string("error: ") + texts::kRemovalError;
      const Lines shown = frontend.Lines({"error:", "status:"});
      const auto at = std::find(shown.begin(), shown.end(), error);
      ASSERT_NE(at, shown.end());
      ASSERT_NE(at, shown.begin());
      EXPECT_EQ(*(at - 1), std::string("status: ") + c.stoppingPhase);
      EXPECT_EQ(DetailOf(frontend, error).rfind(c.detailStart, 0), 0u) << DetailOf(frontend, error);
      // Everything as the change left it: no part gone, no temporary file beside aircraft.cfg.
      Tree files = f.SimFiles();
      EXPECT_EQ(files.count("Aircraft/Jet/jet.air") + files.count("Aircraft/Cub/cub_check.cfg"),
                2u);
      EXPECT_EQ(files.count("Gauges/jet_gauges.gau"), 1u);
      for (const auto& [path, bytes] : files) {
        EXPECT_EQ(path.find(".hb-"), std::string::npos) << path;
      }
    }
  }
}

// The plan is found again by its variant, not by its line: a folder added before it moves every
// row but changes nothing of what the removal does.
TEST(RemovalChangedMeanwhileTest, AChangeThePlanDoesNotDependOnLetsItGoAhead) {
  for (const bool keepSources : {false, true}) {
    SCOPED_TRACE(keepSources ? "sources kept" : "built again");
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.inventory.KeepSources(keepSources);
    f.Build();
    f.Select("Jet");
    ChangingFrontend frontend(texts::kConfirmRemoval, [&] {
      f.Write({{"Aircraft/Aaa/aircraft.cfg", "[fltsim.0]\r\ntitle=Aaa\r\n"}});
    });
    frontend.Answer({true, true});
    EXPECT_EQ(RemoveSelectedAircraft(*f.native, f.folders, f.inventory,
                                     static_cast<std::size_t>(f.frontend.selected), frontend),
              RemovalOutcome::kCompleted);
    EXPECT_FALSE(std::filesystem::exists(f.Sim("Aircraft/Jet")));
    EXPECT_EQ(frontend.list, (Lines{"Aaa", "Cub Red", "Cub Blue"}));
  }
}

TEST(RemovalChangedMeanwhileTest, AnotherCopyAtWorkStopsEveryCommandBeforeItAsks) {
  const std::function<void(RemovalFixture&)> commands[] = {
      [](RemovalFixture& f) {
        f.Select("Jet");
        EXPECT_EQ(f.Remove({true, true}), RemovalOutcome::kBusy);
      },
      [](RemovalFixture& f) { EmptyTempFolder(*f.native, f.folders, f.frontend); },
      [](RemovalFixture& f) { EmptyUnusedGaugesFolder(*f.native, f.folders, f.frontend); },
  };
  for (const auto& command : commands) {
    RemovalFixture f;
    f.Write(kJet);
    WriteTree(f.tmp.path(), {{"App/Temp_Path/old/a.air", "a"}, {"App/Unused Gauges/u.gau", "u"}});
    f.Build();
    const Tree before = ReadTree(f.tmp.path());
    const std::unique_ptr<ProgramLock> otherCopy =
        TryLockProgram(JoinPath(f.folders.AppFolder, kLockFileName));
    ASSERT_NE(otherCopy, nullptr);
    f.frontend.Answer({true, true});
    command(f);
    EXPECT_EQ(f.frontend.transcript, (Lines{std::string("warn: ") + kAnotherCopyBusy}));
    EXPECT_EQ(ReadTree(f.tmp.path()), before);
  }
}

}  // namespace
}  // namespace hb::test
