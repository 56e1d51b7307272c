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
#include "forms/program_forms.h"
#include "inventory/build_inventory.h"
#include "platform/path.h"
#include "records/restore_removal.h"
#include "removal/freed_space.h"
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

// A line's status says what its removal frees, as the disk counts it, until the next build; a
// removal that cannot go ahead says nothing there. The tooltip puts it below the place.
TEST(SelectionControllerTest, ALinesStatusSaysWhatItsRemovalFreesUntilTheNextBuild) {
  ControllerFixture f;
  f.Write({{"Aircraft/Gone/aircraft.cfg", "[fltsim.0]\r\ntitle=Gone\r\n"}});
  RecordingView view(f.frontend);
  SelectionController controller(*f.native, f.folders, f.frontend, view);
  controller.Load();
  ASSERT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Blue", "Cub Red", "Gone"}));
  const auto size = [&](const std::string& path) { return f.native->AllocatedSize(f.Sim(path)); };
  // Its section gone since the build: the plan stops.
  test::WriteTree(f.folders.SimFolder, {{"Aircraft/Gone/aircraft.cfg", "[fltsim.0]\r\n"}});

  const std::string red = FreedSpaceText({size("Aircraft/Cub/texture.red/red.bmp"), 1});
  EXPECT_EQ(controller.StatusOf(1), red);
  EXPECT_EQ(controller.ToolTipOf(1), controller.PlaceOf(1) + "\n" + red);
  EXPECT_EQ(controller.StatusOf(2), "");
  EXPECT_EQ(controller.ToolTipOf(2), controller.PlaceOf(2));
  EXPECT_EQ(controller.StatusOf(3), "");

  // Kept: a file grown since changes nothing until the list is built again.
  test::WriteTree(f.folders.SimFolder,
                  {{"Aircraft/Cub/texture.red/red.bmp", std::string(3 * 4096 + 1, 'r')}});
  EXPECT_EQ(controller.StatusOf(1), red);
  f.frontend.Answer({true, false});
  controller.Remove(0);
  ASSERT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Red"}));
  // The last variant of its folder: the whole folder goes.
  EXPECT_EQ(controller.StatusOf(0),
            FreedSpaceText({size("Aircraft/Cub/aircraft.cfg") + size("Aircraft/Cub/cub.air") +
                                size("Aircraft/Cub/texture.red/red.bmp"),
                            3}));
}

// The window's part of a reorder as both window sets play it: the selected line stays selected.
struct SelectingView : RecordingView {
  using RecordingView::RecordingView;
  void ReorderList(const std::function<void()>& reorder) override {
    frontend_.transcript.push_back("view: reorder");
    reorder();
    selectedRow = selectedLine ? list->RowOf(*selectedLine, list->Rows().size()) : std::nullopt;
  }
  TitleList* list = nullptr;
  std::optional<std::size_t> selectedLine;
  std::optional<std::size_t> selectedRow;
};

// The frontend that fills the controller's list, as the windows' frontends do.
struct ListingFrontend : RecordingFrontend {
  void ClearList() override {
    RecordingFrontend::ClearList();
    titleList->Clear();
  }
  void AppendTitle(const std::string& title) override {
    RecordingFrontend::AppendTitle(title);
    titleList->Append(title);
  }
  TitleList* titleList = nullptr;
};

// Sorted by the space each removal frees, the largest first, with the progress window up; the
// filter still applies, the selected line stays selected, a rebuilt list is sorted again, and
// the same menu puts the classic order back.
TEST(SelectionControllerTest, TheListSortsBySpaceFreedAndBack) {
  ControllerFixture f;
  // Jet goes whole: its folder's three files outweigh either Cub's one texture.
  f.Write({{"Aircraft/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet\r\n"},
           {"Aircraft/Jet/jet.air", "air"},
           {"Aircraft/Jet/readme.txt", "r"},
           {"Aircraft/Cub/texture.red/red.bmp", std::string(5 * 4096, 'r')}});
  ListingFrontend frontend;
  SelectingView view(frontend);
  SelectionController controller(*f.native, f.folders, frontend, view);
  view.list = &controller.list();
  frontend.titleList = &controller.list();
  controller.Load();
  ASSERT_EQ(frontend.list, (std::vector<std::string>{"Cub Blue", "Cub Red", "Jet"}));
  const auto titles = [&] {
    std::vector<std::string> shown;
    for (const std::size_t line : controller.list().Rows()) {
      shown.push_back(controller.list().Title(line));
    }
    return shown;
  };
  controller.list().SetFilter("cub");
  view.selectedLine = 0;  // Cub Blue
  frontend.transcript.clear();
  controller.SortBySpaceFreed(true);
  EXPECT_TRUE(controller.SortedBySpaceFreed());
  EXPECT_EQ(titles(), (std::vector<std::string>{"Cub Red", "Cub Blue"}));
  EXPECT_EQ(view.selectedRow, std::optional<std::size_t>(1));
  EXPECT_TRUE(Has(frontend.transcript, "status: " + std::string(forms::kSortingBySpaceFreed)));
  EXPECT_TRUE(Has(frontend.transcript, "view: reorder"));
  controller.list().SetFilter("");
  EXPECT_EQ(titles(), (std::vector<std::string>{"Cub Red", "Jet", "Cub Blue"}));

  // The rebuild after a removal is sorted again.
  frontend.Answer({true, false});
  controller.Remove(0);
  ASSERT_EQ(frontend.list, (std::vector<std::string>{"Cub Red", "Jet"}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"Cub Red", "Jet"}));
  EXPECT_TRUE(controller.list().Ordered());

  view.selectedLine = 1;
  controller.SortBySpaceFreed(false);
  EXPECT_FALSE(controller.list().Ordered());
  EXPECT_EQ(titles(), (std::vector<std::string>{"Cub Red", "Jet"}));
  EXPECT_EQ(view.selectedRow, std::optional<std::size_t>(1));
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

// Says Yes to every confirmation of a removal and No to the other questions, however many of
// each a removal asks.
struct ConfirmingFrontend : RecordingFrontend {
  bool ShowMessage(MessageKind kind, const std::string& text,
                   const MessageDetail& detail) override {
    if (text == texts::kConfirmRemoval) {
      answers.push_front(true);
    }
    return RecordingFrontend::ShowMessage(kind, text, detail);
  }
};

// Ctrl+A under a filter, then REMOVE: every line the filter shows goes, and only those.
TEST(SelectionControllerTest, TheLinesAFilterShowsGoTogether) {
  ControllerFixture f;
  f.Write({{"Aircraft/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet\r\nsim=jet\r\n"},
           {"Aircraft/Jet/jet.air", "air"},
           {"Aircraft/Lark/aircraft.cfg", "[fltsim.0]\r\ntitle=Lark Red\r\nsim=lark\r\n"},
           {"Aircraft/Lark/lark.air", "air"},
           {"Aircraft/Wren/aircraft.cfg", "[fltsim.0]\r\ntitle=Wren Red\r\nsim=wren\r\n"},
           {"Aircraft/Wren/wren.air", "air"}});
  ConfirmingFrontend frontend;
  RecordingView view(frontend);
  SelectionController controller(*f.native, f.folders, frontend, view);
  controller.Load();
  ASSERT_EQ(frontend.list,
            (std::vector<std::string>{"Cub Blue", "Cub Red", "Jet", "Lark Red", "Wren Red"}));
  // The window's list, as the frontend of a window fills it.
  for (const std::string& title : frontend.list) {
    controller.list().Append(title);
  }
  controller.list().SetFilter("red");
  const std::vector<std::size_t> shown = controller.list().LinesAt({0, 1, 2}, 3);
  EXPECT_EQ(controller.list().SelectionTitle(shown), "3 variants selected");

  controller.Remove(shown);
  EXPECT_EQ(frontend.list, (std::vector<std::string>{"Cub Blue", "Jet"}));
  const Tree aircraft = test::ReadTree(f.folders.AircraftFolder);
  for (const char* gone : {"Cub/texture.red/red.bmp", "Lark/", "Wren/"}) {
    EXPECT_FALSE(aircraft.contains(gone)) << gone;
  }
  for (const char* stays : {"Cub/texture.blue/blue.bmp", "Jet/jet.air"}) {
    EXPECT_TRUE(aircraft.contains(stays)) << stays;
  }
  // Each file gone has its copy in Temp_Path, wherever the removal puts it there.
  const Tree backups = test::ReadTree(f.tmp / "App/Temp_Path");
  for (const auto& [name, bytes] :
       Tree{{"red.bmp", "red"}, {"lark.air", "air"}, {"wren.air", "air"}}) {
    EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [&](const auto& backup) {
      return backup.first.ends_with("/" + name) && backup.second == bytes;
    })) << name;
  }
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

std::vector<std::string> ShownTitles(const TitleList& list) {
  std::vector<std::string> out;
  for (const std::size_t line : list.Rows()) {
    out.push_back(list.Title(line));
  }
  return out;
}

// The check's box, the list narrowed to the variants with findings under the text filter, the
// tooltips that name the findings, and a rebuild that makes all of it stale.
TEST(SelectionControllerTest, TheListNarrowsToVariantsWithFindingsUnderTheTextFilter) {
  ControllerFixture f;
  f.Write({{"Aircraft/Cub/aircraft.cfg",
            "[fltsim.0]\r\ntitle=Cub Blue\r\ntexture=blue\r\n"
            "[fltsim.1]\r\ntitle=Cub Red\r\ntexture=red\r\n"
            "[fltsim.2]\r\ntitle=Cub Green\r\ntexture=green\r\n"},
           {"Aircraft/Cub/model/cub.mdl", "m"},
           {"Aircraft/Piper/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Green\r\n"},
           {"Aircraft/Piper/texture/t.bmp", "t"}});
  RecordingView view(f.frontend);
  SelectionController controller(*f.native, f.folders, f.frontend, view);
  const auto fillList = [&] {
    controller.list().Clear();
    for (const std::string& title : f.frontend.list) {
      controller.list().Append(title);
    }
  };
  controller.Load();
  fillList();
  ASSERT_EQ(f.frontend.list,
            (std::vector<std::string>{"Cub Blue", "Cub Red", "Cub Green", "Piper Green"}));

  controller.CheckHangar();
  EXPECT_TRUE(Has(f.frontend.transcript,
                  "inform: The hangar check found 2 problems (2 variants have some)."));
  const std::string greenFolder = f.Sim("Aircraft/Cub/texture.green");
  const std::string pipersModel = f.Sim("Aircraft/Piper/model");
  EXPECT_EQ(f.frontend.details.back(),
            "Cub Green: texture=green names a missing folder: " + greenFolder + "\n" +
                "Piper Green: model= names a missing folder: " + pipersModel + "\n");

  const struct {
    const char* filter;
    bool onlyFindings;
    std::vector<std::string> shown;
    std::string noMatch;
  } cases[] = {
      {"", true, {"Cub Green", "Piper Green"}, ""},
      {"cub", true, {"Cub Green"}, ""},
      {"red",
       true,
       {},
       "No aircraft with findings has a title holding the text of the filter box."},
      {"red", false, {"Cub Red"}, ""},
      {"", false, {"Cub Blue", "Cub Red", "Cub Green", "Piper Green"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + (c.onlyFindings ? ", findings only" : ""));
    controller.list().SetFilter(std::string(c.filter));
    controller.ShowOnlyFindings(c.onlyFindings);
    EXPECT_EQ(controller.ShowsOnlyFindings(), c.onlyFindings);
    EXPECT_EQ(ShownTitles(controller.list()), c.shown);
    EXPECT_EQ(controller.list().NoMatchLine(), c.noMatch);
  }
  // The place, what the removal frees, then the findings.
  EXPECT_EQ(controller.ToolTipOf(0), controller.PlaceOf(0) + "\n" + controller.StatusOf(0));
  EXPECT_EQ(controller.ToolTipOf(2), controller.PlaceOf(2) + "\n" + controller.StatusOf(2) +
                                         "\ntexture=green names a missing folder: " + greenFolder);

  // A rebuild: the findings were of the old rows.
  controller.ShowOnlyFindings(true);
  controller.Load();
  fillList();
  EXPECT_FALSE(controller.FindingsAreCurrent());
  EXPECT_FALSE(controller.ShowsOnlyFindings());
  EXPECT_EQ(controller.list().Rows().size(), 4u);
  EXPECT_EQ(controller.ToolTipOf(2), controller.PlaceOf(2) + "\n" + controller.StatusOf(2));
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
