// batch_removal_bench: removing 100 variants of the 2,000-folder synthetic hangar in one set
// against removing one of them alone, each with the rebuild of the inventory that ends it. A
// set pays for its files and for one rebuild, so the ratio stays small where a hundred removals
// would cost a hundred rebuilds.
//
//   batch_removal_bench [--dir SCRATCH] [--runs N]
//
// Each run works on a fresh copy of the generated hangar; everything is removed before it ends.
// Ends with "name: median (min x, max y, n runs)" lines for scripts.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "bench_figures.h"
#include "bench_removal.h"
#include "bench_scratch.h"
#include "hangar_generator.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"
#include "records/remove_selected_aircraft.h"

namespace {

namespace fs = std::filesystem;

const std::string kWho = "batch_removal_bench";
constexpr int kFolders = 2000;
constexpr std::size_t kSetSize = 100;

// Removes the variants of `lines` of a fresh copy of `pristine` (all, or only the first) as one
// removal; returns the seconds it took, rebuild included.
double TimedSet(const std::string& pristine, const std::string& scratch, std::size_t count) {
  const std::string root = scratch + "/run";
  fs::remove_all(root);
  fs::create_directories(root + "/App/Temp_Path");
  fs::copy(pristine, root + "/Sim", fs::copy_options::recursive);
  hb::ProgramFolders folders;
  folders.AppFolder = root + "/App";
  folders.SimFolder = root + "/Sim";
  folders.AircraftFolder = folders.SimFolder + "/Aircraft";
  folders.GaugesFolder = folders.SimFolder + "/Gauges";
  std::unique_ptr<hb::FileSystem> native = hb::MakeNativeFileSystem();
  hb::Inventory inventory;
  hb::QuietFrontend quiet;
  hb::BuildInventory(*native, folders, inventory, quiet);
  const std::size_t listed = inventory.ListRows().size();
  if (listed < kSetSize) {
    bench::Fail(kWho, "the hangar lists too few variants");
  }
  // Spread over the list, so the set touches about as many folders as it has variants.
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < count; ++i) {
    lines.push_back(i * (listed / kSetSize));
  }
  bench::ConfirmingFrontend yes;
  hb::RemovalOutcome outcome = hb::RemovalOutcome::kFailed;
  const double took = bench::Seconds(
      [&] { outcome = hb::RemoveSelectedAircraft(*native, folders, inventory, lines, yes); });
  if (outcome != hb::RemovalOutcome::kCompleted) {
    bench::Fail(kWho, "the removal did not complete");
  }
  if (inventory.ListRows().size() != listed - count) {
    bench::Fail(kWho, "the rebuilt list is not " + std::to_string(count) + " lines shorter");
  }
  fs::remove_all(root);
  return took;
}

int Main(int argc, char** argv) {
  std::string given;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--dir") {
      given = argv[i + 1];
    } else if (flag == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    }
  }
  const std::string scratch = bench::ScratchFolder(given, "hb-batch-removal-bench");
  if (scratch.empty()) {
    return 1;
  }
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{scratch};
  hangar::HangarShape shape;
  shape.out = scratch + "/pristine";
  shape.folders = kFolders;
  shape.gauges = 2000;
  shape.seed = 42;
  std::cerr << "generating " << kFolders << " folders in " << shape.out << "\n";
  hangar::GenerateHangar(shape);

  bench::Figure single;
  bench::Figure batch;
  bench::Figure ratios;
  for (int run = 0; run < runs; ++run) {
    single.Add(TimedSet(shape.out, scratch, 1));
    batch.Add(TimedSet(shape.out, scratch, kSetSize));
    ratios.Add(batch.Values().back() / single.Values().back());
  }
  single.Print("removal_single_s", 3);
  batch.Print("removal_batch_100_s", 3);
  ratios.Print("batch_100_vs_single", 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << kWho << ": " << e.what() << "\n";
    return 1;
  }
}
