// list_bench: the selection window's aircraft list with 80,000 titles on the offscreen platform.
// Against the inventory of the same generated hangar, it times the list filled as a rebuild
// fills it (the window shown, the titles arriving folder by folder with a yield before each
// folder) until the filled list has been painted; then the time of one keystroke in the filter
// box, the list narrowed and painted; a whole rebuild through the windows; and the cost of one
// progress update (a folder's name) at the repaint rate and with every change repainted.
//
//   list_bench [--dir SCRATCH] [--folders N] [--runs N]
//
// Ends with "name: median (min x, max y)" lines for scripts.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "bench_figures.h"
#include "bench_scratch.h"
#include "hangar_generator.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"
#include "ui/message_boxer.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"
#include "ui/selection_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every question answered No, nothing shown.
class NoBoxer : public hb::ui::MessageBoxer {
 public:
  bool Show(const hb::ui::MessageRequest&) override { return false; }
};

class NoHost : public hb::ui::ProgramHost {
 public:
  void ShowSelectionWindow() override {}
  void ShowAbout(QWidget*) override {}
  void EndProgram() override {}
  void ChangeSettings() override {}
  void SettingsAbandoned() override {}
  void WindowClosing(QWidget*) override {}
};

// Lets the view lay out and paint what it was told, then paints the list once more at once,
// so that the time includes a painted list.
void Settle(QListView* list) {
  QCoreApplication::processEvents();
  list->viewport()->repaint();
}

void Type(QWidget* widget, QChar c) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  int folders = 20000;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      scratch = argv[i + 1];
    } else if (arg == "--folders") {
      folders = std::atoi(argv[i + 1]);
    } else if (arg == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  bool ownScratch = false;
  if (scratch.empty()) {
    scratch = bench::NewScratchFolder("/tmp", "hb-list-bench");
    if (scratch.empty()) {
      return 1;
    }
    ownScratch = true;
  }
  const std::string sim = scratch + "/hangar";
  std::filesystem::remove_all(sim);
  hangar::HangarShape shape;
  shape.out = sim;
  shape.folders = folders;
  shape.variantsPerFolder = 4;
  shape.gauges = 2000;
  shape.seed = 42;
  std::cerr << "generating " << folders << " folders in " << sim << "\n";
  hangar::GenerateHangar(shape);

  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  hb::ProgramFolders programFolders;
  programFolders.SimFolder = sim;
  programFolders.AircraftFolder = sim + "/Aircraft";
  programFolders.GaugesFolder = sim + "/Gauges";

  NoBoxer boxer;
  NoHost host;
  hb::ui::QtFrontend frontend(boxer);
  auto* window = new hb::ui::SelectionWindow(*fs, programFolders, frontend, host);
  window->controller().Load();  // warms the page cache and makes the one-time line-end repairs
  window->show();
  auto* list = window->findChild<QListView*>("aircraftList");
  auto* filterBox = window->findChild<QLineEdit*>("filterBox");
  Settle(list);

  // The calls the walk makes of the list, folder by folder, from the inventory just built.
  const hb::Inventory& inventory = window->inventory();
  std::vector<std::string> titles;
  std::vector<bool> newFolder;
  const std::string* previousFolder = nullptr;
  for (const std::size_t row : inventory.ListRows()) {
    const hb::AircraftEntry& entry = inventory.AircraftTable()[row];
    newFolder.push_back(previousFolder == nullptr || *previousFolder != entry.Folder);
    previousFolder = &entry.Folder;
    titles.push_back(entry.Title);
  }

  bench::Figure inventoryMs;
  bench::Figure fillMs;
  bench::Figure fillRatio;
  bench::Figure rebuildRatio;
  bench::Figure keystrokeMs;
  bench::Figure updateUs;
  bench::Figure unlimitedUpdateUs;
  // One progress update per aircraft folder, as the walk makes them, without the walk.
  auto timeUpdates = [&](std::chrono::milliseconds interval, bench::Figure& spread) {
    frontend.limiter().SetInterval(interval);
    frontend.ShowProgress();
    const auto start = Clock::now();
    for (int i = 0; i < folders; ++i) {
      frontend.SetCurrentItem("/Aircraft/Plane_" + std::to_string(i) + "/");
    }
    frontend.CloseProgress();
    spread.Add(MsSince(start) * 1000.0 / folders);
    frontend.limiter().SetInterval(hb::RepaintLimiter::kInterval);
  };
  const QString typed = QStringLiteral("plane 01");
  for (int run = 0; run < runs; ++run) {
    hb::Inventory quietInventory;
    hb::QuietFrontend quiet;
    auto start = Clock::now();
    hb::BuildInventory(*fs, programFolders, quietInventory, quiet);
    const double inventory = MsSince(start);
    inventoryMs.Add(inventory);

    start = Clock::now();
    frontend.ClearList();
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if (newFolder[i]) {
        frontend.Yield();
      }
      frontend.AppendTitle(titles[i]);
    }
    frontend.Flush();
    Settle(list);
    const double fill = MsSince(start);
    fillMs.Add(fill);
    fillRatio.Add(fill / inventory);

    for (const QChar c : typed) {
      start = Clock::now();
      Type(filterBox, c);
      Settle(list);
      keystrokeMs.Add(MsSince(start));
    }
    filterBox->clear();
    Settle(list);

    // A rebuild after a removal: the inventory walked behind the progress window, the list
    // filling in the shown window.
    start = Clock::now();
    window->controller().Load();
    Settle(list);
    rebuildRatio.Add(MsSince(start) / inventory);

    timeUpdates(hb::RepaintLimiter::kInterval, updateUs);
    timeUpdates(std::chrono::milliseconds(0), unlimitedUpdateUs);
  }
  if (list->model()->rowCount() != static_cast<int>(titles.size())) {
    std::fprintf(stderr, "list_bench: the list shows %d lines, not %zu\n",
                 list->model()->rowCount(), titles.size());
    return 1;
  }
  delete window;
  std::filesystem::remove_all(sim);
  if (ownScratch) {
    std::filesystem::remove_all(scratch);
  }

  std::printf("titles: %zu, runs: %d\n", titles.size(), runs);
  inventoryMs.Print("inventory_ms", 1);
  fillMs.Print("list_fill_ms", 1);
  fillRatio.Print("list_fill_vs_inventory", 3);
  keystrokeMs.Print("filter_keystroke_ms", 2);
  rebuildRatio.Print("window_rebuild_vs_inventory", 3);
  updateUs.Print("progress_update_us", 2);
  unlimitedUpdateUs.Print("progress_update_every_change_repainted_us", 2);
  return 0;
}
