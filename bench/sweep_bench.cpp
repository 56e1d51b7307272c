// sweep_bench: the unused-gauge sweep's decision (which files of Gauges no panel names) on a
// 20,000-folder hangar with 5,000 gauge files, as a ratio to the inventory build on the same
// hangar, and its answer checked against the plain search of every list on a 2,000-folder one.
// Each time is the median of five runs, with the least and the greatest beside it.
//
//   sweep_bench [--dir SCRATCH]
//
// Ends with "name: value" lines for scripts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "bench_figures.h"
#include "bench_scratch.h"
#include "hangar_generator.h"
#include "inventory/build_inventory.h"
#include "platform/byte_text.h"
#include "platform/native_file_system.h"
#include "removal/unused_gauge_sweep.h"

namespace {

// One warm-up run, then five timed ones.
bench::Figure FiveRunsMs(const std::function<void()>& run) {
  run();
  bench::Figure figure;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    figure.Add(took.count());
  }
  return figure;
}

struct Hangar {
  hb::ProgramFolders folders;
  hb::Inventory inventory;
};

void Generate(const std::string& sim, int folders, int gauges, Hangar& h) {
  std::filesystem::remove_all(sim);
  hangar::HangarShape shape;
  shape.out = sim;
  shape.folders = folders;
  shape.gauges = gauges;
  shape.seed = 42;
  std::cerr << "generating " << folders << " folders, " << gauges << " gauges in " << sim << "\n";
  hangar::GenerateHangar(shape);
  h.folders.SimFolder = sim;
  h.folders.AircraftFolder = sim + "/Aircraft";
  h.folders.GaugesFolder = sim + "/Gauges";
}

// Every candidate tested against every lower-cased list, as the sweep was first written.
std::vector<std::string> PlainSearch(hb::FileSystem& fs, const Hangar& h) {
  std::vector<std::string> lists;
  for (const hb::PanelEntry& panel : h.inventory.PanelTable()) {
    lists.push_back(hb::ToLower(panel.GaugeList));
  }
  std::vector<std::string> out;
  for (const hb::DirEntry& entry : fs.List(h.folders.GaugesFolder, "*.*", hb::ListFilter::kPlain)) {
    std::string base;
    if (!hb::GaugeCandidateBase(entry.name, base)) {
      continue;
    }
    const std::string lower = hb::ToLower(base);
    bool used = false;
    for (const std::string& list : lists) {
      used = used || list.find(lower + "!") != std::string::npos ||
             list.find(lower + ",") != std::string::npos;
    }
    if (!used) {
      out.push_back(entry.name);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--dir") {
      scratch = argv[i + 1];
    }
  }
  bool ownScratch = false;
  if (scratch.empty()) {
    scratch = bench::NewScratchFolder("/tmp", "hb-sweep-bench");
    if (scratch.empty()) {
      return 1;
    }
    ownScratch = true;
  }
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  hb::QuietFrontend frontend;

  Hangar small;
  Generate(scratch + "/small", 2000, 5000, small);
  hb::BuildInventory(*fs, small.folders, small.inventory, frontend);
  std::vector<std::string> indexed = hb::ListUnusedGauges(*fs, small.folders, small.inventory);
  std::vector<std::string> plain = PlainSearch(*fs, small);
  const bool matches = indexed == plain;
  std::filesystem::remove_all(scratch + "/small");

  Hangar large;
  Generate(scratch + "/large", 20000, 5000, large);
  const bench::Figure inventoryMs =
      FiveRunsMs([&] { hb::BuildInventory(*fs, large.folders, large.inventory, frontend); });
  std::size_t unused = 0;
  const bench::Figure sweepMs = FiveRunsMs(
      [&] { unused = hb::ListUnusedGauges(*fs, large.folders, large.inventory).size(); });
  if (ownScratch) {
    std::filesystem::remove_all(scratch);
  }

  std::printf("small hangar: %zu panels, %zu unused gauges (plain search %zu)\n",
              small.inventory.PanelCount(), indexed.size(), plain.size());
  std::printf("large hangar: %zu panels, %zu unused of 5000 gauge files\n",
              large.inventory.PanelCount(), unused);
  inventoryMs.Print("large_inventory_ms", 1);
  sweepMs.Print("large_sweep_decision_ms", 1);
  bench::Figure ratio;
  for (std::size_t i = 0; i < sweepMs.Values().size(); ++i) {
    ratio.Add(sweepMs.Values()[i] / inventoryMs.Values()[i]);
  }
  ratio.Print("sweep_vs_inventory", 4);
  std::printf("sweep_matches_plain_search: %s\n", matches ? "yes" : "no");
  return matches ? 0 : 1;
}
