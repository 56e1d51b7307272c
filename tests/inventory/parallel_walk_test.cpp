// The walk with a pool of threads builds what the sequential walk (HB_THREADS=1) builds, byte
// for byte: the tables, the list, the progress transcript, the unread entries, the files it
// repairs and what the sweep then does, on generated hangars with hostile entries among them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/working_folders.h"
#include "hangar_generator.h"
#include "inventory_fixture.h"
#include "platform/worker_threads.h"

#ifndef _WIN32
#include "platform/posix/entry_status.h"
#endif

namespace hb::test {
namespace {

// Writes a hangar, builds its inventory with HB_THREADS=1, then does both again for 2, 3 and 8
// threads and compares each Outcome with the sequential one. The hangar has to be written anew
// before each build, because a build repairs files and its sweep can move gauges. The thread count
// travels through the process environment: ThreadsSetting puts it there before the build and takes
// it away afterwards. A separate test checks which values of the setting are accepted.
void SetThreads(const char* count) {
#ifdef _WIN32
  _putenv_s("HB_THREADS", count == nullptr ? "" : count);
#else
  if (count == nullptr) {
    unsetenv("HB_THREADS");
  } else {
    // The last argument makes setenv replace a value that is already there, such as one the test
    // run inherited.
    setenv("HB_THREADS", count, 1);
  }
#endif
}

// HB_THREADS for as long as it lives.
class ThreadsSetting {
 public:
  explicit ThreadsSetting(const char* count) { SetThreads(count); }
  // The variable is removed, not put back to an earlier value, so a setting made inside the life
  // of another would end both.
  ~ThreadsSetting() { SetThreads(nullptr); }
  // A copy would clear the variable when the first of the two objects dies, while the other still
  // counts on it.
  ThreadsSetting(const ThreadsSetting&) = delete;
  ThreadsSetting& operator=(const ThreadsSetting&) = delete;
};

TEST(WalkThreadsTest, TheSettingOrTheMachinesCoresUpToEight) {
  struct Case {
    const char* setting;
    unsigned count;  // 0: the default
  };
  // Whole numbers from 1 to 64 are taken as they stand, even above the default's limit of 8. One
  // past the range at either end, a word and a negative number all fall back to the default, as an
  // unset variable does.
  const std::vector<Case> cases = {
      {"1", 1}, {"3", 3}, {"64", 64}, {nullptr, 0}, {"0", 0}, {"65", 0}, {"two", 0}, {"-2", 0},
  };
  for (const Case& c : cases) {
    const ThreadsSetting setting(c.setting);
    const unsigned count = WorkerThreadCount();
    if (c.count != 0) {
      EXPECT_EQ(count, c.count) << c.setting;
    } else {
      // The default depends on the machine that runs the test, so only its range can be checked.
      EXPECT_GE(count, 1u) << (c.setting ? c.setting : "unset");
      EXPECT_LE(count, 8u) << (c.setting ? c.setting : "unset");
    }
  }
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Everything a build leaves behind that a user or a later command can see.
struct Outcome {
  std::vector<AircraftEntry> aircraft;
  std::vector<PanelEntry> panels;
  std::vector<std::size_t> listRows;
  std::vector<std::string> borrowedPanels;
  std::vector<std::string> borrowedSounds;
  Pairs panelBorrowings;
  Pairs soundBorrowings;
  Pairs unreadable;
  std::vector<std::string> transcript;
  std::vector<std::string> details;
  // Compared as well, so a pool of threads must yield to the frontend exactly as often as the
  // sequential walk.
  int yields = 0;
  std::vector<std::string> moved;
  Pairs renamed;
  std::vector<std::tuple<std::string, std::string, std::string>> skipped;
  std::string refusal;
  std::map<std::string, std::string> tree;
};

// Keeps the order of the borrowings, so the same borrowings found in another order count as a
// difference.
Pairs PairsOf(const std::vector<Borrowing>& borrowings) {
  Pairs out;
  for (const Borrowing& b : borrowings) {
    out.emplace_back(b.folder, b.borrower);
  }
  return out;
}

enum class Shape {
  kGenerated,
  kHostile,
  // Sound folders and alias lenders that no listing answers, so the threads ask the disk ahead
  // of the walk: other letter cases, missing folders, a lender outside the Aircraft folder, and
  // one the walk reaches first as a lender and repairs.
  kUnlisted,
};

// Writes the hangar afresh, so that every build starts from the same bytes on disk, line ends
// still to repair included.
void WriteHangar(InventoryFixture& f, Shape kind) {
  const bool hostile = kind == Shape::kHostile;
  std::filesystem::remove_all(f.folders.SimFolder);
  std::filesystem::remove_all(f.folders.AppFolder);
  std::filesystem::create_directories(f.folders.AppFolder);
  CreateWorkingFolders(*f.native, f.folders);
  hangar::HangarShape shape;
  shape.out = f.folders.SimFolder;
  shape.folders = 60;
  shape.variantsPerFolder = 3;
  shape.gauges = 90;
  shape.seed = hostile ? 11 : 5;
  hangar::GenerateHangar(shape);
  if (kind == Shape::kUnlisted) {
    f.Write({
        {"Aircraft/Plane_00003/aircraft.cfg",
         "[fltsim.0]\r\ntitle=Loud\r\nsound=LOUD\r\n[fltsim.1]\r\ntitle=Quiet\r\nsound=gone\r\n"},
        {"Aircraft/Plane_00003/Sound.loud/sound.cfg", "[fltsim]\r\nalias=PLANE_00040\\SOUND\r\n"},
        {"Aircraft/Plane_00004/panel/panel.cfg", "[fltsim]\r\nalias=PLANE_00055\\PANEL\r\n"},
        {"Aircraft/Plane_00005/panel/panel.cfg", "[fltsim]\r\nalias=shared\\panel\r\n"},
        {"Shared/Panel/panel.cfg", "gauge00=hbg_00001!a\r\n"},
        {"Aircraft/Plane_00006/panel/panel.cfg", "[fltsim]\r\nalias=Plane_00030\\panel\r\n"},
        {"Aircraft/Plane_00030/panel/panel.cfg", "gauge00=hbg_00002!b\ngauge01=hbg_00003\n"},
        {"Aircraft/Plane_00008/panel/panel.cfg", "[fltsim]\r\nalias=Plane_00099\\panel\r\n"},
    });
    return;
  }
  if (!hostile) {
    return;
  }
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("[fltsim.0]\ntitle=Wide\n[fltsim.1]\ntitle=Wider\nsound=\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  f.Write({
      {"Aircraft/aircraft.cfg", "[fltsim.0]\r\ntitle=At the top\r\n"},
      {"Aircraft/Plane_00001/aircraft.cfg", "\xEF\xBB\xBF\xFF[fltsim.0]\r\ntitle=Bad\r\n"},
      {"Aircraft/Plane_00002/aircraft.cfg", utf16},
      {"Aircraft/Plane_00003/aircraft.cfg", "[fltsim.0]\rtitle=Lone CR\r[fltsim.1]\rtitle=x"},
      {"Aircraft/Plane_00004/panel/panel.cfg", "[fltsim]\r\nalias=Plane_00050\\panel\r\n"},
      {"Aircraft/Plane_00050/panel/panel.cfg", "gauge00=hbg_00007!a\ngauge01=hbg_00008,1\n"},
      {"Aircraft/Plane_00005/sound/sound.cfg", "[fltsim]\r\nalias=Plane_00006\\sound\r\n"},
      {"Aircraft/Plane_00006/sound/sound.cfg", "[fltsim]\nalias=Plane_00005\\sound\n"},
      {"Aircraft/Plane_00007/.hidden/aircraft.cfg", "[fltsim.0]\r\ntitle=Hidden\r\n"},
      {"Aircraft/Plane_00008/panel/panel.cfg", "alias=nowhere\\panel\r\n"},
      {"Aircraft/Empty/aircraft.cfg", ""},
      {"Aircraft/Garbage/aircraft.cfg", std::string("[fltsim\0]\r\n=title=\r\n\xFF\x00\n", 20)},
  });
#ifndef _WIN32
  namespace fs = std::filesystem;
  fs::create_symlink("missing.cfg", f.Sim("Aircraft/Plane_00009/panel.cfg"));
  fs::create_directory_symlink("..", f.Sim("Aircraft/Plane_00010/loop"));
  fs::create_directory_symlink("../Plane_00030", f.Sim("Aircraft/Plane_00011/other"));
  f.Write(
      {{"Aircraft/Plane_00012/Locked/jammed.bmp", "x"},
       // Names beyond ASCII are converted on every thread that lists them.
       {"Aircraft/Caf\xC3\xA9/aircraft.cfg", "[fltsim.0]\r\ntitle=Caf\xE9\r\nsound=\xE9t\xE9\r\n"},
       {"Aircraft/Caf\xC3\xA9/sound.\xC3\xA9t\xC3\xA9/sound.cfg", "alias=Plane_00020\\sound\r\n"}});
#endif
}

Outcome Build(InventoryFixture& f, const char* threads) {
  const ThreadsSetting setting(threads);
  f.frontend = RecordingFrontend();
  f.frontend.Answer({true});
  f.inventory = Inventory();
  BuildInventory(*f.native, f.folders, f.inventory, f.frontend);
  const SweepResult sweep = OfferUnusedGaugeSweep(*f.native, f.folders, f.inventory, f.frontend);
  Outcome out;
  const Inventory& inventory = f.inventory;
  out.aircraft = inventory.AircraftTable();
  out.panels = inventory.PanelTable();
  out.listRows = inventory.ListRows();
  out.borrowedPanels = inventory.BorrowedPanels();
  out.borrowedSounds = inventory.BorrowedSounds();
  out.panelBorrowings = PairsOf(inventory.PanelBorrowings());
  out.soundBorrowings = PairsOf(inventory.SoundBorrowings());
  for (const UnreadEntry& entry : inventory.Unreadable()) {
    out.unreadable.emplace_back(entry.path, entry.reason);
  }
  out.transcript = f.frontend.transcript;
  out.details = f.frontend.details;
  out.yields = f.frontend.yields;
  out.moved = sweep.moved;
  for (const RenamedGauge& gauge : sweep.renamed) {
    out.renamed.emplace_back(gauge.name, gauge.savedAs);
  }
  for (const SkippedOperation& op : sweep.skipped.entries()) {
    out.skipped.emplace_back(op.operation, op.path, op.reason);
  }
  out.refusal = DetailText(sweep.unreadable) + (sweep.busy ? " busy" : "");
  out.tree = ReadTree(f.tmp.path());
  return out;
}

// Compares field by field, so a failure tells which result depends on the number of threads.
void ExpectSame(const Outcome& parallel, const Outcome& sequential) {
  EXPECT_EQ(parallel.aircraft, sequential.aircraft);
  EXPECT_EQ(parallel.panels, sequential.panels);
  EXPECT_EQ(parallel.listRows, sequential.listRows);
  EXPECT_EQ(parallel.borrowedPanels, sequential.borrowedPanels);
  EXPECT_EQ(parallel.borrowedSounds, sequential.borrowedSounds);
  EXPECT_EQ(parallel.panelBorrowings, sequential.panelBorrowings);
  EXPECT_EQ(parallel.soundBorrowings, sequential.soundBorrowings);
  EXPECT_EQ(parallel.unreadable, sequential.unreadable);
  EXPECT_EQ(parallel.transcript, sequential.transcript);
  EXPECT_EQ(parallel.details, sequential.details);
  EXPECT_EQ(parallel.yields, sequential.yields);
  EXPECT_EQ(parallel.moved, sequential.moved);
  EXPECT_EQ(parallel.renamed, sequential.renamed);
  EXPECT_EQ(parallel.skipped, sequential.skipped);
  EXPECT_EQ(parallel.refusal, sequential.refusal);
  EXPECT_EQ(parallel.tree, sequential.tree);
}

TEST(ParallelWalkTest, BuildsWhatTheSequentialWalkBuilds) {
  struct Case {
    const char* label;
    Shape shape;
  };
  for (const Case c : {Case{"generated hangar, the sweep moves gauges", Shape::kGenerated},
                       Case{"hostile entries, the sweep refuses", Shape::kHostile},
                       Case{"names no listing answers", Shape::kUnlisted}}) {
    SCOPED_TRACE(c.label);
    const bool hostile = c.shape == Shape::kHostile;
    InventoryFixture f("App");
#ifndef _WIN32
    // Every listing that holds this name fails, as on a disk that answers EIO.
    if (hostile) {
      InjectEntryFailure(EntryQuery::kStoredAttributes, "jammed.bmp", EIO);
    }
#endif
    WriteHangar(f, c.shape);
    const Outcome sequential = Build(f, "1");
    // The fixture is what it claims to be: borrowings and, for the hostile one, unread entries
    // and a refused sweep.
    EXPECT_GT(sequential.aircraft.size(), 150u);
    EXPECT_FALSE(sequential.panelBorrowings.empty());
    EXPECT_EQ(sequential.unreadable.empty(), !hostile);
    EXPECT_EQ(sequential.moved.empty(), hostile);
    for (const char* threads : {"2", "3", "8"}) {
      SCOPED_TRACE(std::string("HB_THREADS=") + threads);
      WriteHangar(f, c.shape);
      ExpectSame(Build(f, threads), sequential);
    }
#ifndef _WIN32
    InjectEntryFailure(EntryQuery::kStatus, "", 0);
#endif
  }
}

}  // namespace
}  // namespace hb::test
