// A question the disk cannot answer while the removal is planned is neither yes nor no: the
// part it was about stays, the folder stays with it, and the closing message says why; a failed
// check of the aircraft.cfg backup stops the removal before anything changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

TEST(RemovalFailClosedTest, AFailedQueryKeepsThePartAndTheFolder) {
  struct Case {
    const char* label;
    FsOp op;
    std::string path;  // below Sim
    std::string kept;  // a file of the part, below Sim
  };
  const Case cases[] = {
      {"listing a part folder", FsOp::kList, "Aircraft/Jet/texture",
       "Aircraft/Jet/texture/jet.bmp"},
      {"looking up a part file", FsOp::kLookUp, "Aircraft/Jet/jet.air", "Aircraft/Jet/jet.air"},
      {"asking whether a part folder is a link", FsOp::kIsLink, "Aircraft/Jet/MODEL",
       "Aircraft/Jet/MODEL/jet.mdl"},
      {"reading a part folder's attributes", FsOp::kGetAttributes, "Aircraft/Jet/sound",
       "Aircraft/Jet/sound/jet.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    f.Build();
    f.Select("Jet");
    FailingFileSystem fs(*f.native);
    fs.FailPath(c.op, f.Sim(c.path));
    EXPECT_EQ(f.Remove(fs, {true, false}), RemovalOutcome::kCompleted);
    ASSERT_FALSE(fs.Failures().empty());
    EXPECT_TRUE(std::filesystem::exists(f.Sim(c.kept)));
    EXPECT_TRUE(std::filesystem::exists(f.Sim("Aircraft/Jet/readme.txt")));
    EXPECT_FALSE(std::filesystem::exists(f.Sim("Aircraft/Jet/aircraft.cfg")));
    const std::string closing =
        DetailOf(f.frontend, std::string("inform: ") + texts::kRemovalCompleted);
    EXPECT_NE(closing.find("The folder " + f.Sim("Aircraft/Jet") +
                           " stays: some of its parts could not be read, so they have no backup "
                           "copy.\n"),
              std::string::npos)
        << closing;
  }
}

TEST(RemovalFailClosedTest, AFailedCheckOfTheCfgBackupStopsBeforeAnyChange) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  f.Select("Cub Red");
  const Tree before = f.SimFiles();
  FailingFileSystem fs(*f.native);
  fs.FailPath(FsOp::kExists, f.Backup("cub/aircraft.cfg"));
  EXPECT_EQ(f.Remove(fs, {true}), RemovalOutcome::kFailed);
  EXPECT_EQ(f.frontend.Lines({"error:"}),
            (std::vector<std::string>{std::string("error: ") + texts::kRemovalError}));
  const std::string error = DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError);
  EXPECT_EQ(error.rfind("whether aircraft.cfg has a backup copy already cannot be told: ", 0), 0u)
      << error;
  EXPECT_EQ(f.SimFiles(), before);
  EXPECT_EQ(ReadTree(f.tmp / "App/Temp_Path"), Tree{});
}

// What a panel.cfg that could not be read names is unknown, so no gauge is offered; the plan
// names the files.
TEST(RemovalFailClosedTest, WhileAPanelIsUnreadEveryGaugeStays) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  f.Build();
  f.inventory.AddUnreadable(f.Sim("Aircraft/Other/panel/panel.cfg"), "Permission denied");
  f.Select("Jet");
  const RemovalPlan plan =
      PlanRemoval(*f.native, f.folders, f.inventory, static_cast<std::size_t>(f.frontend.selected));
  EXPECT_FALSE(plan.askGauges);
  EXPECT_TRUE(plan.gauges.empty());
  const std::string reason = "these could not be read, so another panel may name its gauges: " +
                             f.Sim("Aircraft/Other/panel/panel.cfg") + " (Permission denied)";
  EXPECT_EQ(plan.noGaugeQuestionReason, reason);
  EXPECT_NE(RenderPlanText(plan).find("Gauges: none offered (" + reason + ")"), std::string::npos);
}

}  // namespace
}  // namespace hb::test
