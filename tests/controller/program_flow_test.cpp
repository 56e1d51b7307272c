// ProgramFlow: which window follows the start-up, a selection window closed while it loads, and
// an end that comes once.
#include "controller/program_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/recording_frontend.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::RecordingFrontend;

// A window set that writes what it is asked into the frontend's transcript.
struct RecordingWindows : ProgramWindows {
  explicit RecordingWindows(RecordingFrontend& frontend) : frontend_(frontend) {}
  void DismissSplash() override { Say("dismiss splash"); }
  void OpenSettingsWindow() override { Say("open settings"); }
  void PostSelectionWindow() override { Say("post selection"); }
  bool HasSelectionWindow() const override { return made_; }
  void MakeAndLoadSelectionWindow() override {
    made_ = true;
    Say("load selection");
    if (onLoad) {
      onLoad();
    }
  }
  void RevealSelectionWindow() override { Say("show selection"); }
  void HideWindows() override { Say("hide windows"); }
  void Quit() override { Say("quit"); }
  void Say(const std::string& line) { frontend_.transcript.push_back("windows: " + line); }

  RecordingFrontend& frontend_;
  bool made_ = false;
  std::function<void()> onLoad;  // what happens while the selection window loads
};

// Runs the start-up routine with `dir` as the current directory.
std::vector<std::string> StartUpIn(const test::TempDir& dir, bool failCurrentDirectory) {
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  test::FailingFileSystem fs(*native);
  if (failCurrentDirectory) {
    fs.FailNth(test::FsOp::kCurrentDirectory, 1);
  }
  ProgramFolders folders;
  RecordingFrontend frontend;
  RecordingWindows windows(frontend);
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

TEST(ProgramFlowTest, ASelectionWindowClosedWhileItLoadsIsNeverShownAndTheEndComesOnce) {
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  ProgramFolders folders;
  RecordingFrontend frontend;
  RecordingWindows windows(frontend);
  ProgramFlow flow(*fs, folders, frontend, windows);

  windows.onLoad = [&] { flow.SelectionWindowClosing(); };
  flow.OpenSelectionWindow();
  flow.OpenSelectionWindow();  // there is one already
  EXPECT_FALSE(flow.SelectionWindowOpen());
  flow.EndProgram();
  flow.EndProgram();
  EXPECT_TRUE(flow.Ended());
  EXPECT_EQ(frontend.transcript,
            (std::vector<std::string>{"windows: load selection", "windows: hide windows",
                                      "progress: close", "windows: quit"}));

  // A window asked for after the end is not made.
  RecordingFrontend later;
  RecordingWindows laterWindows(later);
  ProgramFlow ended(*fs, folders, later, laterWindows);
  ended.EndProgram();
  ended.OpenSelectionWindow();
  EXPECT_FALSE(laterWindows.made_);

  // Loaded and still open: shown.
  RecordingFrontend shown;
  RecordingWindows shownWindows(shown);
  ProgramFlow open(*fs, folders, shown, shownWindows);
  open.OpenSelectionWindow();
  EXPECT_TRUE(open.SelectionWindowOpen());
  EXPECT_EQ(shown.transcript,
            (std::vector<std::string>{"windows: load selection", "windows: show selection"}));
}

}  // namespace
}  // namespace hb
