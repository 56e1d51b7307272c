// SelectionController through RecordingFrontend: the load, a command at a time, the close that
// waits, and the one message for a lock file that cannot be opened.
#include "controller/selection_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/changing_command.h"
#include "inventory/build_inventory.h"
#include "platform/path.h"
#include "records/restore_removal.h"
#include "removal/removal_texts.h"
#include "support/failing_file_system.h"
#include "support/hangar_fixture.h"

namespace hb {
namespace {

using test::RecordingFrontend;
using Tree = std::map<std::string, std::string>;

const test::TreeFiles kCub = {
    {"Aircraft/Cub/aircraft.cfg",
     "[fltsim.0]\r\ntitle=Cub Blue\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=blue\r\n"
     "\r\n[fltsim.1]\r\ntitle=Cub Red\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=red\r\n"},
    {"Aircraft/Cub/cub.air", "air"},
    {"Aircraft/Cub/texture.blue/blue.bmp", "blue"},
    {"Aircraft/Cub/texture.red/red.bmp", "red"},
    {"Gauges/stray.gau", "stray"},
};

// The window as the controller sees it, its calls written into the frontend's transcript.
struct RecordingView : SelectionView {
  explicit RecordingView(RecordingFrontend& frontend) : frontend_(frontend) {}
  void SetCommandsEnabled(bool enabled) override {
    frontend_.transcript.push_back(enabled ? "view: commands on" : "view: commands off");
  }
  void DrawPending() override { frontend_.transcript.push_back("view: draw"); }
  void CloseWindow() override { frontend_.transcript.push_back("view: close"); }

  RecordingFrontend& frontend_;
};

struct ControllerFixture : test::HangarFixture {
  ControllerFixture() : HangarFixture("App") {
    test::WriteTree(tmp.path(), {{"App/Temp_Path/", ""}, {"App/Unused Gauges/", ""}});
    Write(kCub);
  }
  Tree Everything() const { return test::ReadTree(tmp.path()); }
};

bool Has(const std::vector<std::string>& transcript, const std::string& prefix) {
  return std::any_of(transcript.begin(), transcript.end(),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(SelectionControllerTest, ACommandRunsAloneAndACloseWaitsForItsEnd) {
  ControllerFixture f;
  RecordingView view(f.frontend);
  SelectionController controller(*f.native, f.folders, f.frontend, view);
  // While the walk lets events through, the user presses REMOVE, empties a folder and closes.
  bool closeAnswered = true;
  f.frontend.onYield = [&] {
    if (!controller.Busy()) {
      return;
    }
    controller.Remove(0);
    controller.EmptyTempFolder();
    closeAnswered = controller.RequestClose();
  };
  controller.Load();
  f.frontend.onYield = nullptr;

  const std::vector<std::string>& lines = f.frontend.transcript;
  EXPECT_FALSE(closeAnswered);
  EXPECT_EQ(lines.front(), "view: commands off");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"view: draw", "view: commands on", "view: close"}));
  EXPECT_FALSE(Has(lines, std::string("ask: ") + texts::kConfirmRemoval));
  EXPECT_FALSE(Has(lines, std::string("ask: ") + texts::kAskEmptyTemp));
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Blue", "Cub Red"}));
  EXPECT_FALSE(controller.Busy());
  EXPECT_TRUE(controller.RequestClose());
  EXPECT_EQ(controller.PlaceOf(1),
            JoinPath(JoinPath("Aircraft", "Cub"), "aircraft.cfg") + ", [fltsim.1]");
  EXPECT_EQ(controller.PlaceOf(2), "");
}

// A line's tooltip names, after where the variant is written, what of it Wine cannot open.
TEST(SelectionControllerTest, ALinesTipNamesWhatWineCannotOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows makes no file named con.air";
#else
  ControllerFixture f;
  f.Write({{"Aircraft/Dev/aircraft.cfg", "[fltsim.0]\r\ntitle=Dev\r\nsim=con\r\n"},
           {"Aircraft/Dev/con.air", "air"}});
  RecordingView view(f.frontend);
  SelectionController controller(*f.native, f.folders, f.frontend, view);
  controller.Load();
  ASSERT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Blue", "Cub Red", "Dev"}));
  EXPECT_EQ(controller.PlaceOf(2),
            "Aircraft/Dev/aircraft.cfg, [fltsim.0]; Wine cannot open con.air (Wine takes its name "
            "for the device CON and opens that, never the file)");
  EXPECT_EQ(controller.PlaceOf(0), "Aircraft/Cub/aircraft.cfg, [fltsim.0]");
#endif
}

// A hangar whose removal of Cub Red was stopped at its first change after its record was
// written, as a program killed there leaves it.
std::unique_ptr<ControllerFixture> RemovalCutShort() {
  for (int n = 1; n < 40; ++n) {
    auto f = std::make_unique<ControllerFixture>();
    RecordingView view(f->frontend);
    test::FailingFileSystem fs(*f->native);
    SelectionController controller(fs, f->folders, f->frontend, view);
    controller.Load();
    EXPECT_EQ(f->frontend.list[1], "Cub Red");
    fs.KillAtChange(fs.Changes() + n);
    f->frontend.Answer({true, false, false});
    try {
      controller.Remove(1);
    } catch (const test::Killed&) {
    }
    if (!UnfinishedRemovals(*f->native, f->folders).empty()) {
      return f;
    }
  }
  return nullptr;
}

TEST(SelectionControllerTest, TheLoadSettlesARemovalCutShortBeforeTheListIsBuilt) {
  const std::unique_ptr<ControllerFixture> cutShort = RemovalCutShort();
  ASSERT_NE(cutShort, nullptr);
  ControllerFixture& f = *cutShort;
  RecordingFrontend frontend;
  RecordingView view(frontend);
  SelectionController controller(*f.native, f.folders, frontend, view);
  frontend.Answer({true, false});  // finish it; no sweep
  controller.Load();
  const std::vector<std::string>& lines = frontend.transcript;
  const auto finish = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("ask: The removal of \"Cub Red\" was cut short", 0) == 0;
  });
  ASSERT_NE(finish, lines.end());
  EXPECT_LT(finish - lines.begin(),
            std::find(lines.begin(), lines.end(), "list: clear") - lines.begin());
  EXPECT_TRUE(Has(lines, std::string("inform: ") + texts::kRecoveryCompleted));
  EXPECT_EQ(frontend.list, std::vector<std::string>{"Cub Blue"});
  EXPECT_FALSE(test::ReadTree(f.folders.AircraftFolder).contains("Cub/texture.red/red.bmp"));
  EXPECT_TRUE(UnfinishedRemovals(*f.native, f.folders).empty());
}

TEST(SelectionControllerTest, ALockFileThatCannotBeOpenedStopsEveryCommandWithOneMessage) {
  struct Case {
    const char* label;
    std::function<void(SelectionController&, RecordingFrontend&)> run;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"removal",
       [](SelectionController& c, RecordingFrontend& fe) {
         fe.Answer({true, true});
         c.Remove(1);
       },
       texts::kRemovalError},
      {"emptying Temp_Path",
       [](SelectionController& c, RecordingFrontend& fe) {
         fe.Answer({true});
         c.EmptyTempFolder();
       },
       kNothingChanged},
      {"emptying Unused Gauges",
       [](SelectionController& c, RecordingFrontend& fe) {
         fe.Answer({true});
         c.EmptyUnusedGaugesFolder();
       },
       kNothingChanged},
      {"sweep",
       [](SelectionController& c, RecordingFrontend& fe) {
         fe.Answer({true});
         c.Load();
       },
       kNothingChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ControllerFixture f;
    RecordingView view(f.frontend);
    SelectionController controller(*f.native, f.folders, f.frontend, view);
    controller.Load();  // the sweep question answered No
    // A folder where the lock file should be: it cannot be opened as a file.
    test::WriteTree(f.tmp.path(), {{"App/hbroom.lock/", ""}});
    const Tree before = f.Everything();
    f.frontend.transcript.clear();
    f.frontend.details.clear();

    c.run(controller, f.frontend);
    const std::vector<std::string> errors = f.frontend.Lines({"error: ", "ask: Confirm"});
    EXPECT_EQ(errors, std::vector<std::string>{std::string("error: ") + c.text});
    const std::string lockFile = JoinPath(f.folders.AppFolder, "hbroom.lock");
    EXPECT_EQ(f.frontend.details.back().rfind(LockFileFailure(lockFile, ""), 0), 0U)
        << f.frontend.details.back();
    EXPECT_EQ(f.Everything(), before);
  }
}

// The detail of the message box whose transcript line starts with `prefix`, the last of them.
std::string DetailOf(const RecordingFrontend& frontend, const std::string& prefix) {
  const std::vector<std::string> boxes = frontend.Lines({"ask:", "inform:", "warn:", "error:"});
  for (std::size_t i = boxes.size(); i-- > 0;) {
    if (boxes[i].rfind(prefix, 0) == 0) {
      return frontend.details[i];
    }
  }
  ADD_FAILURE() << "no message " << prefix;
  return {};
}

TEST(SelectionControllerTest, TheQuestionsSayWhatTheyTake) {
  ControllerFixture f;
  RecordingView view(f.frontend);
  SelectionController controller(*f.native, f.folders, f.frontend, view);
  controller.Load();
  const std::string askEmpty = std::string("ask: ") + texts::kAskEmptyTemp;
  controller.EmptyTempFolder();
  EXPECT_EQ(DetailOf(f.frontend, askEmpty), "No removal record goes with it.\n");

  // The variant, where it is written and what its removal frees stand above the plan.
  f.frontend.Answer({true});
  controller.Remove(1);
  const std::string confirmation =
      DetailOf(f.frontend, std::string("ask: ") + texts::kConfirmRemoval);
  const std::string place = JoinPath(JoinPath("Aircraft", "Cub"), "aircraft.cfg") + ", [fltsim.1]";
  EXPECT_EQ(confirmation.rfind("Cub Red\n" + place + "\nRemoving frees ", 0), 0U) << confirmation;
  EXPECT_NE(confirmation.find(" (1 file)\nVariant: Cub Red\n"), std::string::npos) << confirmation;

  controller.EmptyTempFolder();
  EXPECT_EQ(DetailOf(f.frontend, askEmpty),
            "1 removal record goes with it: that removal can no longer be restored.\n");
  EXPECT_TRUE(test::ReadTree(f.tmp / "App/Temp_Path").size() > 1);
}

// The rebuild after a removal reads again only the aircraft folders that the removal changed or
// that changed since the build, and leaves what a build of the whole hangar leaves.
TEST(SelectionControllerTest, TheRebuildAfterARemovalReadsOnlyWhatChanged) {
  struct Case {
    const char* label;
    std::size_t line;
    bool gauges;
    bool changedMeanwhile;  // Beaver's aircraft.cfg, after the build
    std::set<std::string> readAgain;
  };
  const Case cases[] = {
      {"one variant of two", 1, false, false, {"Cub"}},
      {"a whole folder, with its gauge", 4, true, false, {}},
      {"another folder changed meanwhile", 1, false, true, {"Beaver", "Cub"}},
  };
  const char* const names[] = {"Beaver", "Cub", "Stinson", "Zlin"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ControllerFixture f;
    f.Write({
        {"Aircraft/Beaver/aircraft.cfg", "[fltsim.0]\r\ntitle=Beaver\r\npanel=\r\n"},
        {"Aircraft/Beaver/panel/panel.cfg", "gauge00=shared!a\r\n"},
        {"Aircraft/Stinson/aircraft.cfg", "[fltsim.0]\r\ntitle=Stinson\r\npanel=\r\n"},
        {"Aircraft/Stinson/panel/panel.cfg", "[fltsim]\r\nalias=Beaver\\panel\r\n"},
        {"Aircraft/Zlin/aircraft.cfg", "[fltsim.0]\r\ntitle=Zlin\r\npanel=\r\n"},
        {"Aircraft/Zlin/panel/panel.cfg", "gauge00=zlin!a\r\ngauge01=shared!b\r\n"},
        {"Gauges/shared.gau", "s"},
        {"Gauges/zlin.gau", "z"},
    });
    RecordingView view(f.frontend);
    SelectionController controller(*f.native, f.folders, f.frontend, view);
    controller.Load();
    ASSERT_EQ(f.frontend.list,
              (std::vector<std::string>{"Beaver", "Cub Blue", "Cub Red", "Stinson", "Zlin"}));
    if (c.changedMeanwhile) {
      f.Write({{"Aircraft/Beaver/aircraft.cfg", "[fltsim.0]\r\ntitle=Beaver 2\r\npanel=\r\n"}});
    }
    const std::size_t from = f.frontend.transcript.size();
    f.frontend.Answer({true, c.gauges, false});
    controller.Remove(c.line);
    ASSERT_TRUE(Has(
        std::vector<std::string>(f.frontend.transcript.begin() + from, f.frontend.transcript.end()),
        std::string("inform: ") + texts::kRemovalCompleted));

    std::set<std::string> readAgain;
    for (std::size_t i = from; i < f.frontend.transcript.size(); ++i) {
      for (const char* name : names) {
        if (f.frontend.transcript[i].rfind("item: ", 0) == 0 &&
            f.frontend.transcript[i].find(name) != std::string::npos) {
          readAgain.insert(name);
        }
      }
    }
    EXPECT_EQ(readAgain, c.readAgain);
    Inventory built;
    RecordingFrontend building;
    BuildInventory(*f.native, f.folders, built, building);
    EXPECT_EQ(controller.inventory().AircraftTable(), built.AircraftTable());
    EXPECT_EQ(controller.inventory().PanelTable(), built.PanelTable());
    EXPECT_EQ(controller.inventory().BorrowedPanels(), built.BorrowedPanels());
    EXPECT_EQ(f.frontend.list, building.list);
  }
}

}  // namespace
}  // namespace hb
