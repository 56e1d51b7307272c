// BuildInventory: the progress protocol as a user sees it, and the rules of the walk.
#include "inventory/build_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "inventory_fixture.h"
#include "removal/unused_gauge_sweep.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

// Two sections with CR LF throughout, so a build gives two rows and has no reason to rewrite the
// file.
const std::string kCrlfCfg = "[fltsim.0]\r\ntitle=Cub\r\n[fltsim.1]\r\ntitle=Cub Floats\r\n";

// The whole transcript is compared, so the order counts as much as the content. The first step
// follows the walk and the second follows the question, which matches the range 0..2. No answer
// was queued, and the question is recorded as No.
TEST(BuildInventoryTest, ProgressProtocolWithNo) {
  InventoryFixture f;
  f.Write({{"Aircraft/Cub/aircraft.cfg", kCrlfCfg},
           {"Aircraft/Cub/panel/panel.cfg", "gauge00=a!b"},
           {"Aircraft/Cub/panel/readme.txt", "x"}});
  f.Build();
  // The Aircraft folder itself gets no item line, as it holds no configuration file. A folder's
  // item comes before the titles found in it, and the item is blanked after the walk and again
  // after the question.
  const Lines expected = {
      "progress: show",
      "range: 0..2",
      "list: clear",
      "status: Getting Aircrafts and Panels",
      "item: " + Native("/Aircraft/Cub/"),
      "list: + Cub",
      "list: + Cub Floats",
      "item: " + Native("/Aircraft/Cub/panel/"),
      "item: ",
      "step: 1",
      std::string("ask: ") + kAskSweep + " -> No",
      "item: ",
      "step: 2",
      "progress: close",
  };
  EXPECT_EQ(f.frontend.transcript, expected);
  EXPECT_EQ(f.frontend.list, (Lines{"Cub", "Cub Floats"}));
  // One yield per folder: Aircraft, Cub, panel.
  EXPECT_EQ(f.frontend.yields, 3);
}

TEST(BuildInventoryTest, YesRunsTheSweepInsideTheProgressWindow) {
  InventoryFixture f;
  f.Write({{"Aircraft/", ""}, {"Gauges/", ""}});
  // The answer must be queued before the build, which asks its question while it runs.
  f.frontend.Answer({true});
  f.Build();
  // Item and list lines are filtered out, so the test fixes where the sweep's status falls and not
  // what the sweep shows while it works.
  const Lines progress = f.frontend.Lines({"status:", "ask:", "step:", "progress:"});
  const Lines expected = {
      "progress: show",
      "status: Getting Aircrafts and Panels",
      "step: 1",
      std::string("ask: ") + kAskSweep + " -> Yes",
      std::string("status: ") + kSweepStatus,
      "step: 2",
      "progress: close",
  };
  EXPECT_EQ(progress, expected);
}

TEST(BuildInventoryTest, NoConfigurationFilesStillAsksAndBlanksTheItem) {
  InventoryFixture f;
  f.Write({{"Aircraft/Empty/readme.txt", "x"}, {"Aircraft/Other/", ""}});
  f.Build();
  // Both blanks appear although no folder was ever named: one after the walk, one after the
  // question.
  EXPECT_EQ(f.frontend.Lines({"item:"}), (Lines{"item: ", "item: "}));
  EXPECT_EQ(f.frontend.Lines({"ask:"}).size(), 1u);
  EXPECT_TRUE(f.frontend.list.empty());
  EXPECT_TRUE(f.inventory.AircraftTable().empty());
}

TEST(BuildInventoryTest, ASimulatorFolderWithoutAircraftSaysSoOncePerBuild) {
  InventoryFixture f;
  f.Write({{"Gauges/a.gau", "g"}});
  f.folders.AircraftFolder = f.folders.SimFolder + kSep;  // as a settings file leads to it
  f.Build();
  f.Build();
  // The message names the simulator folder without the separator that was added to the aircraft
  // folder.
  const std::string said = "No Aircraft folder was found in " + f.folders.SimFolder + ".";
  EXPECT_EQ(f.frontend.Lines({"warn:"}), (Lines{"warn: " + said, "warn: " + said}));
  EXPECT_TRUE(f.frontend.list.empty());

  // A fresh fixture, because the transcript of the first one already holds two warnings.
  InventoryFixture found;
  found.Write({{"AIRCRAFT/Cub/aircraft.cfg", kCrlfCfg}});
  found.Build();
  EXPECT_TRUE(found.frontend.Lines({"warn:"}).empty()) << "any letter case counts";
}

TEST(BuildInventoryTest, TwoBuildsStartAfresh) {
  InventoryFixture f;
  f.Write({{"Aircraft/Cub/aircraft.cfg", kCrlfCfg}});
  f.Build();
  f.Build();
  // Both builds fill the same inventory. If the tables were not emptied in between, there would be
  // 4 rows here and each title would be listed twice.
  EXPECT_EQ(f.inventory.AircraftCount(), 2u);
  EXPECT_EQ(f.frontend.list, (Lines{"Cub", "Cub Floats"}));
  EXPECT_EQ(f.inventory.ListRows(), (std::vector<std::size_t>{0, 1}));
}

TEST(BuildInventoryTest, ATrailingSeparatorWalksTheSameFolder) {
  for (const bool trailing : {false, true}) {
    InventoryFixture f;
    f.Write({{"Aircraft/Cub/aircraft.cfg", kCrlfCfg}});
    if (trailing) {
      f.folders.AircraftFolder += kSep;
    }
    f.Build();
    EXPECT_EQ(f.inventory.AircraftCount(), 2u) << trailing;
  }
}

// The build alone neither asks nor moves a gauge, nor clears a stale temporary file; it leaves
// the progress window on its first step for the offer that follows it.
TEST(BuildInventoryTest, TheBuildAloneAsksNothingAndMovesNoGauge) {
  InventoryFixture f;
  f.Write({{"Aircraft/Cub/aircraft.cfg", kCrlfCfg},
           {"Aircraft/Cub/panel/panel.cfg", "gauge00=used!a"},
           {"Gauges/used.gau", "u"},
           {"Gauges/unused.gau", "x"},
           {"Gauges/.hb-1-2-3.tmp", "stale"}});
  const auto before = ReadTree(f.tmp.path());
  BuildInventory(*f.native, f.folders, f.inventory, f.frontend);
  EXPECT_EQ(ReadTree(f.tmp.path()), before);
  EXPECT_TRUE(f.frontend.Lines({"ask:"}).empty());
  EXPECT_EQ(f.frontend.transcript.back(), "step: 1");
  EXPECT_EQ(f.frontend.list, (Lines{"Cub", "Cub Floats"}));
}

// File names match in any letter case but must match whole, so the .bak and old_ files give no
// rows. A panel file directly in an aircraft folder counts, with that folder as its panel folder.
TEST(BuildInventoryTest, WhichFilesAndFoldersTheWalkReads) {
  InventoryFixture f;
  const auto cfg = [](const std::string& title) { return "[fltsim.0]\r\ntitle=" + title; };
  f.Write({
      {"Aircraft/B/Aircraft.CFG", cfg("B own")},
      {"Aircraft/B/aircraft.cfg.bak", cfg("bak")},
      {"Aircraft/B/old_aircraft.cfg", cfg("old")},
      {"Aircraft/B/PANEL.cfg", "gauge00=inb!x"},
      {"Aircraft/B/A sub/aircraft.cfg", cfg("B sub")},
      {"Aircraft/A/aircraft.cfg", cfg("A")},
      {"Aircraft/A/hidden/aircraft.cfg", cfg("hidden")},
      {"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\nsim=untitled"},
  });
  // Set once the file inside has been written; the walk then passes over the folder and the title
  // "hidden" never appears.
  f.native->SetAttributes(f.Sim("Aircraft/A/hidden"), kAttrHidden);
  f.Build();
  // Folders come in sorted order whatever the order of writing, and a folder's own file comes
  // before its subfolders, so "B own" precedes "B sub".
  EXPECT_EQ(f.frontend.list, (Lines{"A", "B own", "B sub"}));
  ASSERT_EQ(f.inventory.AircraftCount(), 4u);
  // The section in C has no title. It keeps its row in the table but has no line in the list, so
  // list positions and table rows are tied together by ListRows and must not be assumed equal.
  EXPECT_EQ(f.inventory.AircraftTable()[3].Title, "");
  EXPECT_EQ(f.inventory.ListRows(), (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(f.inventory.PanelCount(), 1u);
  EXPECT_EQ(f.Rel(f.inventory.PanelTable()[0].PanelFolder), "Aircraft/B");
  EXPECT_EQ(f.Rel(f.inventory.AircraftTable()[1].Folder), "Aircraft/B");
}

// A folder is known by what it really is and recorded under the path that reached it first. "A to
// Zed" sorts before "Cub", so Zed's row comes first and bears the link's name, and the real Zed
// folder adds nothing later.
TEST(BuildInventoryTest, LinkedFoldersAreEnteredOnceEach) {
  InventoryFixture f;
  f.Write({{"Aircraft/Cub/aircraft.cfg", kCrlfCfg},
           {"Aircraft/Zed/aircraft.cfg", "[fltsim.0]\r\ntitle=Zed"},
           {"Elsewhere/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet"}});
  namespace fs = std::filesystem;
  std::error_code ec;
  // A loop back to the top, a folder outside the tree, and a real folder met first through a
  // link that sorts before it.
  const std::vector<std::pair<std::string, std::string>> links = {
      {"Aircraft", "Aircraft/Cub/loop"},
      {"Elsewhere/Jet", "Aircraft/Linked Jet"},
      {"Aircraft/Zed", "Aircraft/A to Zed"}};
  for (const auto& [target, link] : links) {
    // The error code form does not throw, so a system that refuses to make links skips the test
    // instead of failing it.
    fs::create_directory_symlink(f.Sim(target), f.Sim(link), ec);
    if (ec) {
      GTEST_SKIP() << "no folder links here: " << ec.message();
    }
  }
  f.Build();
  EXPECT_EQ(f.frontend.list, (Lines{"Zed", "Cub", "Cub Floats", "Jet"}));
  ASSERT_EQ(f.inventory.AircraftCount(), 4u);
  EXPECT_EQ(f.Rel(f.inventory.AircraftTable()[0].Folder), "Aircraft/A to Zed");
  EXPECT_EQ(f.Rel(f.inventory.AircraftTable()[3].Folder), "Aircraft/Linked Jet");
}

// The folders entered before the first link are told apart by identity only once it is met:
// links back to any of them, nested or a prefix of a sibling, lead nowhere new.
TEST(BuildInventoryTest, LinksBackToFoldersEnteredBeforeAnyLinkAreNotEnteredAgain) {
  InventoryFixture f;
  f.Write({{"Aircraft/B/deep/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet"},
           {"Aircraft/Ca/aircraft.cfg", "[fltsim.0]\r\ntitle=Ca"},
           {"Aircraft/Cab/aircraft.cfg", "[fltsim.0]\r\ntitle=Cab"}});
  std::error_code ec;
  for (const auto& [target, link] : std::vector<std::pair<std::string, std::string>>{
           {"Aircraft/B/deep", "Aircraft/Z1"}, {"Aircraft/Ca", "Aircraft/Z2"}}) {
    std::filesystem::create_directory_symlink(f.Sim(target), f.Sim(link), ec);
    if (ec) {
      GTEST_SKIP() << "no folder links here: " << ec.message();
    }
  }
  f.Build();
  EXPECT_EQ(f.frontend.list, (Lines{"Jet", "Ca", "Cab"}));
}

// Started from a folder of the hangar, the program keeps its working folders there: the
// backups in them are no aircraft, however the walk reaches them, while a folder that only has
// a working folder's name is walked as any other.
TEST(BuildInventoryTest, TheProgramsWorkingFoldersAreNotWalked) {
  InventoryFixture f("Sim/Aircraft/Jet");
  const auto cfg = [](const std::string& title) { return "[fltsim.0]\r\ntitle=" + title; };
  f.Write({{"Aircraft/Jet/aircraft.cfg", cfg("Jet")},
           {"Aircraft/Jet/Temp_Path/cub/aircraft.cfg", cfg("Cub backup")},
           {"Aircraft/Jet/Unused Gauges/aircraft.cfg", cfg("In the gauges")},
           {"Aircraft/Kit/temp_path/aircraft.cfg", cfg("Kit's own")}});
  std::error_code ec;
  std::filesystem::create_directory_symlink(f.Sim("Aircraft/Jet/Temp_Path"),
                                            f.Sim("Aircraft/Backups"), ec);
  f.Build();
  EXPECT_EQ(f.frontend.list, (Lines{"Jet", "Kit's own"}));
}

// Makes folders one in the next below `root` until their path is longer than `length`, with an
// aircraft.cfg in the last. On POSIX each level is made from the one above it; on Windows,
// where a whole path that long is refused, through the \\?\ form.
void WriteDeepAircraftFolder(const std::filesystem::path& root, std::size_t length) {
  const std::string name(99, 'd');
  const std::string cfg = "[fltsim.0]\r\ntitle=Deep\r\n";
  std::filesystem::create_directories(root);
  std::filesystem::path folder = root;
  folder.make_preferred();
#ifdef _WIN32
  while (folder.native().size() <= length) {
    folder /= name;
    std::filesystem::create_directory(L"\\\\?\\" + folder.native());
  }
  std::ofstream(std::filesystem::path(L"\\\\?\\" + (folder / "aircraft.cfg").native()),
                std::ios::binary)
      << cfg;
#else
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root);
  while (folder.native().size() <= length) {
    folder /= name;
    std::filesystem::create_directory(name);
    std::filesystem::current_path(name);
  }
  std::ofstream("aircraft.cfg", std::ios::binary) << cfg;
  std::filesystem::current_path(previous);
#endif
}

// A folder whose path is longer than the system lets a program name is not taken for a missing
// one, whose aircraft would be left out with no word: it is noted as not read.
TEST(BuildInventoryTest, AFolderBeyondThePathLengthLimitIsNotedUnread) {
  InventoryFixture f;
  f.Write({{"Aircraft/Short/aircraft.cfg", "[fltsim.0]\r\ntitle=Short"}});
#ifdef _WIN32
  const std::size_t limit = 260;
#else
  const std::size_t limit = 4096;
#endif
  WriteDeepAircraftFolder(f.Sim("Aircraft/Deep"), limit);
  f.Build();
  ASSERT_EQ(f.frontend.list, (Lines{"Short"}));
  ASSERT_FALSE(f.inventory.Unreadable().empty());
  EXPECT_EQ(f.inventory.Unreadable().front().path.rfind(f.Sim("Aircraft/Deep"), 0), 0u);
}

}  // namespace
}  // namespace hb::test
