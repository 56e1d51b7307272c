// PreviewController with a fake loader: the picture comes to the window thread, a new selection
// cancels the load before it and drops its result, a loader that fails in any way gives
// "No picture", and the controller's end waits for a load under way.
#include "controller/preview_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/failing_file_system.h"
#include "support/hangar_fixture.h"

namespace hb {
namespace {

using namespace std::chrono_literals;

const test::TreeFiles kCub = {
    {"Aircraft/Cub/aircraft.cfg",
     "[fltsim.0]\r\ntitle=Cub Blue\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=blue\r\n"
     "\r\n[fltsim.1]\r\ntitle=Cub Red\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=red\r\n"},
    {"Aircraft/Cub/cub.air", "air"},
};

struct QuietView : SelectionView {
  void SetCommandsEnabled(bool) override {}
  void DrawPending() override {}
  void CloseWindow() override {}
};

// The pane as the controller sees it: what it was shown, and how often it was woken.
struct PaneLog : PreviewView {
  void WakeForPicture() override {
    std::lock_guard<std::mutex> lock(mutex);
    ++wakes;
    woken.notify_all();
  }
  void ShowPicture(const Picture& picture) override {
    shown.push_back("picture " + std::to_string(picture.width) + "x" +
                    std::to_string(picture.height));
  }
  void ShowPictureText(const std::string& text) override { shown.push_back("text: " + text); }
  void ShowCaption(const std::string& text) override { shown.push_back("caption: " + text); }

  // Waits until the worker has woken the window `count` times in all.
  void AwaitWakes(int count) {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(woken.wait_for(lock, 10s, [&] { return wakes >= count; })) << "no wake";
  }
  int Wakes() {
    std::lock_guard<std::mutex> lock(mutex);
    return wakes;
  }

  std::vector<std::string> shown;  // touched on the test's thread only
  std::mutex mutex;
  std::condition_variable woken;
  int wakes = 0;
};

Picture Flat(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
}

// A gate a fake loader waits at until the test opens it.
struct Gate {
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    changed.notify_all();
  }
  void Close() {
    std::lock_guard<std::mutex> lock(mutex);
    open = false;
  }
  void Await(const std::function<bool()>& orWhen = [] { return false; }) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!open && !orWhen()) {
      changed.wait_for(lock, 5ms);
    }
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
};

struct PreviewFixture : test::HangarFixture {
  // What the pane logs for the caption of list line `line`.
  std::string CaptionOf(std::size_t line) const {
    return "caption: " + PreviewCaption(selection, line);
  }
  PreviewFixture() : HangarFixture("App") {
    test::WriteTree(tmp.path(), {{"App/Temp_Path/", ""}, {"App/Unused Gauges/", ""}});
    Write(kCub);
    selection.Load();
  }
  QuietView selectionView;
  SelectionController selection{*native, folders, frontend, selectionView};
  PaneLog pane;
};

TEST(PreviewControllerTest, ThePictureIsLoadedOffTheWindowThreadAndShownOnIt) {
  PreviewFixture f;
  std::thread::id loadedOn;
  std::string loadedTitle;
  PreviewController preview(*f.native, f.selection, f.pane,
                            [&](const AircraftEntry& entry, const PictureCancelled&) {
                              loadedOn = std::this_thread::get_id();
                              loadedTitle = entry.Title;
                              return Flat(4, 3);
                            });
  preview.Select(1);
  EXPECT_EQ(f.pane.shown, std::vector<std::string>({f.CaptionOf(1)}));
  f.pane.AwaitWakes(1);
  EXPECT_EQ(f.pane.shown.size(), 1u) << "shown before the window thread took it";
  preview.Deliver();
  EXPECT_EQ(f.pane.shown, std::vector<std::string>({f.CaptionOf(1), "picture 4x3"}));
  EXPECT_NE(loadedOn, std::this_thread::get_id());
  EXPECT_EQ(loadedTitle, "Cub Red");
  // Selected again, as a filter that keeps it does: nothing to load or draw.
  preview.Select(1);
  EXPECT_EQ(f.pane.shown.size(), 2u);

  // No line, or a line past the list's end: an empty pane, and nothing loaded.
  for (const std::optional<std::size_t> line :
       {std::optional<std::size_t>(), std::optional<std::size_t>(7)}) {
    f.pane.shown.clear();
    preview.Select(line);
    EXPECT_EQ(f.pane.shown, std::vector<std::string>({"text: ", "caption: "}));
  }
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(f.pane.Wakes(), 1);
}

TEST(PreviewControllerTest, ANewSelectionCancelsTheLoadBeforeItAndDropsItsResult) {
  PreviewFixture f;
  Gate firstStarted;
  Gate firstMayEnd;
  Gate secondMayEnd;
  secondMayEnd.Open();
  std::atomic<bool> firstSawCancel = false;
  PreviewController preview(*f.native, f.selection, f.pane,
                            [&](const AircraftEntry& entry, const PictureCancelled& cancelled) {
                              if (entry.Title == "Cub Blue") {
                                // Ignores the cancel, as a decode between two of its checks would,
                                // and returns late.
                                firstStarted.Open();
                                firstMayEnd.Await();
                                firstSawCancel = cancelled();
                                return Flat(1, 1);
                              }
                              secondMayEnd.Await();
                              return Flat(2, 2);
                            });
  preview.Select(0);
  firstStarted.Await();
  preview.Select(1);
  firstMayEnd.Open();
  f.pane.AwaitWakes(1);
  preview.Deliver();
  EXPECT_TRUE(firstSawCancel);
  EXPECT_EQ(f.pane.shown,
            std::vector<std::string>({f.CaptionOf(0), f.CaptionOf(1), "picture 2x2"}));

  // A result in but not yet taken when the selection moves on is not shown either.
  f.pane.shown.clear();
  preview.Select(0);
  f.pane.AwaitWakes(2);
  secondMayEnd.Close();
  preview.Select(1);
  preview.Deliver();
  EXPECT_EQ(f.pane.shown, std::vector<std::string>({f.CaptionOf(0), f.CaptionOf(1)}));
  secondMayEnd.Open();
  f.pane.AwaitWakes(3);
  preview.Deliver();
  EXPECT_EQ(f.pane.shown.back(), "picture 2x2");
}

TEST(PreviewControllerTest, ALoaderThatFailsInAnyWayGivesNoPicture) {
  struct Case {
    const char* label;
    std::function<Picture()> load;
  };
  const Case cases[] = {
      {"no picture", []() -> Picture { throw NoPicture("corrupt"); }},
      {"other exception", []() -> Picture { throw std::logic_error("bug"); }},
      {"not an exception", []() -> Picture { throw 42; }},
      {"empty picture", [] { return Picture{}; }},
      {"too few pixels",
       [] {
         return Picture{8, 8, std::vector<std::uint8_t>(12, 255)};
       }},
  };
  PreviewFixture f;
  for (const Case& c : cases) {
    PaneLog pane;
    PreviewController preview(
        *f.native, f.selection, pane,
        [&](const AircraftEntry&, const PictureCancelled&) { return c.load(); });
    preview.Select(0);
    pane.AwaitWakes(1);
    preview.Deliver();
    EXPECT_EQ(pane.shown, std::vector<std::string>({f.CaptionOf(0), "text: No picture"}))
        << c.label;
  }
}

TEST(PreviewControllerTest, AFileSystemForOneThreadLoadsOnTheWindowThread) {
  PreviewFixture f;
  test::FailingFileSystem oneThread(*f.native);
  std::thread::id loadedOn;
  PreviewController preview(oneThread, f.selection, f.pane,
                            [&](const AircraftEntry&, const PictureCancelled&) {
                              loadedOn = std::this_thread::get_id();
                              return Flat(5, 5);
                            });
  preview.Select(0);
  EXPECT_EQ(loadedOn, std::this_thread::get_id());
  EXPECT_EQ(f.pane.shown, std::vector<std::string>({f.CaptionOf(0), "picture 5x5"}));
  EXPECT_EQ(f.pane.Wakes(), 0);
}

TEST(PreviewControllerTest, TheEndCancelsTheLoadUnderWayAndWaitsForIt) {
  struct Case {
    const char* label;
    bool heedsCancel;  // false: the loader runs on to its end
  };
  for (const Case c : {Case{"heeds the cancel", true}, Case{"ignores it", false}}) {
    PreviewFixture f;
    Gate started;
    std::atomic<bool> returned = false;
    std::atomic<bool> sawCancel = false;
    auto preview = std::make_unique<PreviewController>(
        *f.native, f.selection, f.pane,
        [&](const AircraftEntry&, const PictureCancelled& cancelled) -> Picture {
          started.Open();
          const auto until = std::chrono::steady_clock::now() + 300ms;
          while (std::chrono::steady_clock::now() < until && !(c.heedsCancel && cancelled())) {
            std::this_thread::sleep_for(1ms);
          }
          sawCancel = cancelled();
          returned = true;
          throw NoPicture("no longer wanted");
        });
    preview->Select(0);
    started.Await();
    preview.reset();
    EXPECT_TRUE(returned) << c.label;
    EXPECT_TRUE(sawCancel) << c.label;
    EXPECT_EQ(f.pane.Wakes(), 0) << c.label;
  }
}

}  // namespace
}  // namespace hb
