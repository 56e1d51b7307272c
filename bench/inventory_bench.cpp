// inventory_bench: BuildInventory on a 2,000-folder and a 20,000-folder synthetic hangar against
// the I/O floor measured in the same process (one listing of each folder, one DOS-attribute query
// per entry, one read of every *.cfg file), and the scaling between the two sizes.
//
//   inventory_bench [--dir SCRATCH] [--variants-per-folder K] [--small-only 1]
//
// Ends with "name: value" lines for scripts.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "hangar_generator.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"

namespace {

// Counts the titles the build lists, and shows nothing.
class CountingFrontend : public hb::QuietFrontend {
 public:
  void ClearList() override { titles = 0; }
  void AppendTitle(const std::string&) override { ++titles; }
  std::size_t titles = 0;
};

struct FloorCount {
  std::size_t folders = 0;
  std::size_t entries = 0;
  std::size_t cfgFiles = 0;
  std::size_t bytes = 0;
};

bool EndsWithCfg(const char* name) {
  const std::size_t n = std::strlen(name);
  if (n < 4) {
    return false;
  }
  const char* e = name + n - 4;
  return e[0] == '.' && (e[1] | 0x20) == 'c' && (e[2] | 0x20) == 'f' && (e[3] | 0x20) == 'g';
}

// The least any correct walk must do, with raw POSIX calls.
void Floor(const std::string& folder, FloorCount& count, std::string& buffer) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return;
  }
  ++count.folders;
  std::vector<std::string> subFolders;
  char attr[64];
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
      continue;
    }
    ++count.entries;
    const std::string path = folder + "/" + name;
    (void)getxattr(path.c_str(), "user.DOSATTRIB", attr, sizeof attr);
    if (entry->d_type == DT_DIR) {
      subFolders.push_back(path);
    } else if (EndsWithCfg(name)) {
      const int fd = open(path.c_str(), O_RDONLY);
      if (fd >= 0) {
        ++count.cfgFiles;
        ssize_t got = 0;
        while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
          count.bytes += static_cast<std::size_t>(got);
        }
        close(fd);
      }
    }
  }
  closedir(dir);
  for (const std::string& sub : subFolders) {
    Floor(sub, count, buffer);
  }
}

struct Timer {
  double bestMs = 1e300;
  template <typename Run>
  void Time(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    bestMs = std::min(bestMs, took.count());
  }
};

struct SizeResult {
  double inventoryMs = 0;
  double floorMs = 0;
  std::size_t rows = 0;
  std::size_t panels = 0;
  FloorCount floor;
};

// One generated hangar with its inventory and floor runs.
class Hangar {
 public:
  Hangar(const std::string& scratch, int folders, int variants)
      : sim_(scratch + "/hangar-" + std::to_string(folders)) {
    std::filesystem::remove_all(sim_);
    hangar::HangarShape shape;
    shape.out = sim_;
    shape.folders = folders;
    shape.variantsPerFolder = variants;
    shape.gauges = 2000;
    shape.seed = 42;
    std::cerr << "generating " << folders << " folders in " << sim_ << "\n";
    hangar::GenerateHangar(shape);
    folders_.SimFolder = sim_;
    folders_.AircraftFolder = sim_ + "/Aircraft";
    folders_.GaugesFolder = sim_ + "/Gauges";
  }
  ~Hangar() { std::filesystem::remove_all(sim_); }

  void RunInventory() { hb::BuildInventory(*fs_, folders_, inventory_, frontend_); }
  void RunFloor() {
    floor_ = {};
    Floor(folders_.AircraftFolder, floor_, buffer_);
  }
  // The first run of each warms the page cache and does the one-time line-ending repairs; the
  // best of the next three counts.
  void Warm() {
    RunInventory();
    RunFloor();
  }
  void TimeOnce() {
    inventory.Time([&] { RunInventory(); });
    floor.Time([&] { RunFloor(); });
  }
  SizeResult Result() const {
    return {inventory.bestMs, floor.bestMs, inventory_.AircraftCount(), inventory_.PanelCount(),
            floor_};
  }

  Timer inventory;
  Timer floor;

 private:
  std::string sim_;
  std::unique_ptr<hb::FileSystem> fs_ = hb::MakeNativeFileSystem();
  hb::ProgramFolders folders_;
  hb::Inventory inventory_;
  CountingFrontend frontend_;
  FloorCount floor_;
  std::string buffer_ = std::string(1 << 16, '\0');
};

void Print(const char* size, const SizeResult& r) {
  std::printf(
      "%s hangar: %zu folders, %zu entries, %zu cfg files (%.1f MB), %zu rows, %zu panels\n"
      "  inventory %.1f ms, floor %.1f ms, ratio %.3f\n",
      size, r.floor.folders, r.floor.entries, r.floor.cfgFiles, r.floor.bytes / 1e6, r.rows,
      r.panels, r.inventoryMs, r.floorMs, r.inventoryMs / r.floorMs);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  int variants = 4;
  bool smallOnly = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      scratch = argv[i + 1];
    } else if (arg == "--variants-per-folder") {
      variants = std::atoi(argv[i + 1]);
    } else if (arg == "--small-only") {
      smallOnly = std::atoi(argv[i + 1]) != 0;
    }
  }
  bool ownScratch = false;
  if (scratch.empty()) {
    char pattern[] = "/tmp/hb-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    scratch = pattern;
    ownScratch = true;
  }
  SizeResult small;
  SizeResult large;
  {
    // Both hangars stand side by side and their runs take turns, so a change in the machine's
    // load during the run touches both sizes alike.
    Hangar smallHangar(scratch, 2000, variants);
    std::unique_ptr<Hangar> largeHangar;
    if (!smallOnly) {
      largeHangar = std::make_unique<Hangar>(scratch, 20000, variants);
    }
    smallHangar.Warm();
    if (largeHangar) {
      largeHangar->Warm();
    }
    for (int round = 0; round < 3; ++round) {
      smallHangar.TimeOnce();
      if (largeHangar) {
        largeHangar->TimeOnce();
      }
    }
    small = smallHangar.Result();
    large = largeHangar ? largeHangar->Result() : small;
  }
  if (ownScratch) {
    std::filesystem::remove_all(scratch);
  }
  Print("small", small);
  Print("large", large);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double smallRatio = small.inventoryMs / small.floorMs;
  const double largeRatio = large.inventoryMs / large.floorMs;
  std::printf("small_inventory_ms: %.1f\n", small.inventoryMs);
  std::printf("small_floor_ms: %.1f\n", small.floorMs);
  std::printf("large_inventory_ms: %.1f\n", large.inventoryMs);
  std::printf("large_floor_ms: %.1f\n", large.floorMs);
  std::printf("inventory_vs_floor_small: %.3f\n", smallRatio);
  std::printf("inventory_vs_floor_large: %.3f\n", largeRatio);
  // The worse of the two sizes.
  std::printf("inventory_vs_floor: %.3f\n", std::max(smallRatio, largeRatio));
  std::printf("floor_scaling_10x: %.3f\n", large.floorMs / small.floorMs / 10.0);
  std::printf("scaling_10x: %.3f\n", large.inventoryMs / small.inventoryMs / 10.0);
  std::printf("peak_rss_mb: %.1f\n", usage.ru_maxrss / 1024.0);
  return 0;
}
