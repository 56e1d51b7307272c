// ProgramFlow: which window follows the start-up, a selection window closed while it loads, and
// an end that comes once.
#include "controller/program_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/program_forms.h"
#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/hangar_fixture.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::RecordingFrontend;

// A window set that writes what it is asked into the frontend's transcript.
struct RecordingWindows : ProgramWindows {
  RecordingWindows(RecordingFrontend& frontend, FileSystem& fs, ProgramFolders& folders)
      : frontend_(frontend), fs_(fs), folders_(folders) {}
  void DismissSplash() override { Say("dismiss splash"); }
  void OpenSettingsWindow() override { Say("open settings"); }
  void ShowSelectionWindow() override { Say("post selection"); }
  SelectionController* MakeSelectionWindow() override {
    if (selection) {
      return nullptr;
    }
    Say("make selection");
    selection = std::make_unique<SelectionController>(fs_, folders_, frontend_, view_);
    return selection.get();
  }
  void DiscardSelectionWindow() override {
    Say("discard selection");
    selection.reset();
  }
  void RevealSelectionWindow() override { Say("show selection"); }
  void HideWindows() override { Say("hide windows"); }
  void Quit() override { Say("quit"); }
  void Say(const std::string& line) { frontend_.transcript.push_back("windows: " + line); }

  // The selection window's view, which closes the window as the user may while it loads.
  struct View : SelectionView {
    void SetCommandsEnabled(bool) override {}
    void DrawPending() override {}
    void CloseWindow() override {}
  };

  RecordingFrontend& frontend_;
  FileSystem& fs_;
  ProgramFolders& folders_;
  View view_;
  std::unique_ptr<SelectionController> selection;
};

// Runs the start-up routine with `dir` as the current directory.
std::vector<std::string> StartUpIn(const test::TempDir& dir, bool failCurrentDirectory,
                                   std::initializer_list<bool> answers = {}) {
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  test::FailingFileSystem fs(*native);
  if (failCurrentDirectory) {
    fs.FailNth(test::FsOp::kCurrentDirectory, 1);
  }
  ProgramFolders folders;
  RecordingFrontend frontend;
  frontend.Answer(answers);
  RecordingWindows windows(frontend, fs, folders);
  ProgramFlow flow(fs, folders, frontend, windows);
  flow.RunStartUpRoutine();
  std::filesystem::current_path(old);
  // The failure's own text names the directory; its kind is what counts here.
  for (std::string& line : frontend.transcript) {
    if (line.rfind("error: ", 0) == 0) {
      line = "error: ...";
    }
  }
  return frontend.transcript;
}

TEST(ProgramFlowTest, TheStartUpOpensTheSettingsOrTheSelectionWindowOrEnds) {
  struct Case {
    const char* label;
    bool settingsFile;
    bool failCurrentDirectory;
    std::vector<std::string> transcript;
  };
  const std::vector<Case> cases = {
      {"first run", false, false, {"windows: dismiss splash", "windows: open settings"}},
      {"settings read", true, false, {"windows: dismiss splash", "windows: post selection"}},
      {"start-up failed",
       false,
       true,
       {"error: ...", "windows: dismiss splash", "windows: hide windows", "progress: close",
        "windows: quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    if (c.settingsFile) {
      test::WriteTree(dir.path(),
                      {{"fs/Aircraft/", ""}, {"hbroom_set.cfg", (dir / "fs") + "\r\n3"}});
    }
    EXPECT_EQ(StartUpIn(dir, c.failCurrentDirectory), c.transcript);
  }
}

TEST(ProgramFlowTest, ASimulatorFolderGoneSinceOffersTheSettingsWindow) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "chosen again" : "kept");
    test::TempDir dir;
    test::WriteTree(dir.path(), {{"hbroom_set.cfg", (dir / "gone") + "\r\n3"}});
    const std::string ask =
        "ask: " + forms::SimFolderMissing(dir / "gone") + (yes ? " -> Yes" : " -> No");
    EXPECT_EQ(
        StartUpIn(dir, false, {yes}),
        (std::vector<std::string>{"windows: dismiss splash", ask,
                                  yes ? "windows: open settings" : "windows: post selection"}));
  }
}

TEST(ProgramFlowTest, TheSettingsWindowAgainSavesOrLeavesTheFoldersAsTheyWere) {
  test::HangarFixture f;
  test::WriteTree(f.tmp.path(), {{"Temp_Path/", ""}, {"Unused Gauges/", ""}});
  RecordingWindows windows(f.frontend, *f.native, f.folders);
  ProgramFlow flow(*f.native, f.folders, f.frontend, windows);
  flow.OpenSelectionWindow();
  const ProgramFolders before = f.folders;
  f.frontend.transcript.clear();

  // The settings window writes into the folders as the user goes; left unsaved, they are back.
  flow.ChangeSettings();
  flow.ChangeSettings();  // open already
  EXPECT_FALSE(flow.SelectionWindowOpen());
  f.folders.SimFolder = f.tmp / "elsewhere";
  flow.SettingsAbandoned();
  EXPECT_EQ(f.folders.SimFolder, before.SimFolder);
  flow.OpenSelectionWindow();
  EXPECT_EQ(f.frontend.Lines({"windows: "}),
            (std::vector<std::string>{"windows: open settings", "windows: discard selection",
                                      "windows: post selection", "windows: make selection",
                                      "windows: show selection"}));
  EXPECT_FALSE(flow.Ended());

  // Leaving the settings window of a first run is the end.
  ProgramFlow first(*f.native, f.folders, f.frontend, windows);
  first.SettingsAbandoned();
  EXPECT_TRUE(first.Ended());
}

TEST(ProgramFlowTest, ASelectionWindowClosedWhileItLoadsIsNeverShownAndTheEndComesOnce) {
  test::HangarFixture f;
  test::WriteTree(f.tmp.path(), {{"Temp_Path/", ""}, {"Unused Gauges/", ""}});
  f.Write({{"Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"}});
  RecordingWindows windows(f.frontend, *f.native, f.folders);
  ProgramFlow flow(*f.native, f.folders, f.frontend, windows);
  // Closed while the walk lets events through: the close waits for the load, and then the
  // window is not shown.
  f.frontend.onYield = [&] {
    if (windows.selection->RequestClose()) {
      return;
    }
    flow.SelectionWindowClosing();
  };
  flow.OpenSelectionWindow();
  f.frontend.onYield = nullptr;
  flow.OpenSelectionWindow();  // there is one already
  EXPECT_FALSE(flow.SelectionWindowOpen());
  EXPECT_EQ(f.frontend.list, std::vector<std::string>{"Cub"});
  flow.EndProgram();
  flow.EndProgram();
  EXPECT_TRUE(flow.Ended());
  std::vector<std::string> windowLines;
  for (const std::string& line : f.frontend.transcript) {
    if (line.rfind("windows: ", 0) == 0 || line == "progress: close") {
      windowLines.push_back(line);
    }
  }
  // The build's own progress window closes before the end's.
  ASSERT_FALSE(windowLines.empty());
  EXPECT_EQ(std::vector<std::string>(windowLines.end() - 4, windowLines.end()),
            (std::vector<std::string>{"progress: close", "windows: hide windows", "progress: close",
                                      "windows: quit"}));
  EXPECT_EQ(windowLines.front(), "windows: make selection");
  EXPECT_EQ(std::count(windowLines.begin(), windowLines.end(), "windows: show selection"), 0);

  // Loaded and still open: shown. Asked for after the end: not made.
  test::HangarFixture g;
  test::WriteTree(g.tmp.path(), {{"Temp_Path/", ""}, {"Unused Gauges/", ""}});
  RecordingWindows shownWindows(g.frontend, *g.native, g.folders);
  ProgramFlow open(*g.native, g.folders, g.frontend, shownWindows);
  open.OpenSelectionWindow();
  EXPECT_TRUE(open.SelectionWindowOpen());
  EXPECT_EQ(g.frontend.Lines({"windows: "}),
            (std::vector<std::string>{"windows: make selection", "windows: show selection"}));
  RecordingWindows laterWindows(g.frontend, *g.native, g.folders);
  ProgramFlow ended(*g.native, g.folders, g.frontend, laterWindows);
  ended.EndProgram();
  ended.OpenSelectionWindow();
  EXPECT_EQ(laterWindows.selection, nullptr);
}

}  // namespace
}  // namespace hb
