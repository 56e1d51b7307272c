// inventory_bench: BuildInventory on a 2,000-folder and a 20,000-folder synthetic hangar against
// the I/O floor measured in the same process (one listing of each folder, one DOS-attribute query
// per entry, one read of every *.cfg file): the sequential walk (HB_THREADS=1), the walk with its
// pool of threads (HB_THREADS as set, else the default), and the scaling between the two sizes.
// The file system asks for attributes relative to the open folder where the kernel can
// (getxattrat); one more figure sets the sequential walk against a floor that does the same.
//
//   inventory_bench [--dir SCRATCH] [--variants-per-folder K] [--small-only 1] [--rounds N]
//                   [--reuse 1]
//
// --reuse keeps the hangars in SCRATCH between runs of the benchmark. Ends with "name: value"
// lines for scripts (bench_figures.h); nothing here asserts on time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "bench_figures.h"
#include "bench_scratch.h"
#include "hangar_generator.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"
#include "platform/worker_threads.h"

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

// getxattrat(2), which the file system's listings use where the kernel has it.
struct XattrArgs {
  std::uint64_t value;
  std::uint32_t size;
  std::uint32_t flags;
};

bool GetXattrAt(int folderFd, const char* name, char* buffer, std::size_t size) {
#if defined(__x86_64__) || defined(__aarch64__)
  XattrArgs args{reinterpret_cast<std::uintptr_t>(buffer), static_cast<std::uint32_t>(size), 0};
  return syscall(464, folderFd, name, 0, "user.DOSATTRIB", &args, sizeof args) >= 0 ||
         errno != ENOSYS;
#else
  (void)folderFd, (void)name, (void)buffer, (void)size;
  return false;
#endif
}

// The least any correct walk must do, with raw POSIX calls. `relative`: the attribute query
// asks relative to the open folder (getxattrat) rather than of the whole path, as the file
// system does where the kernel lets it; the floor the figures are measured against asks of the
// whole path.
void Floor(const std::string& folder, FloorCount& count, std::string& buffer,
           bool relative = false) {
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
    if (!relative || !GetXattrAt(dirfd(dir), name, attr, sizeof attr)) {
      (void)getxattr(path.c_str(), "user.DOSATTRIB", attr, sizeof attr);
    }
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
    Floor(sub, count, buffer, relative);
  }
}

template <typename Run>
double TimeMs(Run&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// HB_THREADS for the walks that follow: "1" for the sequential walk, or what the caller of the
// benchmark had set (nothing: the walk's own default).
class ThreadSetting {
 public:
  ThreadSetting() {
    if (const char* value = std::getenv("HB_THREADS")) {
      asGiven_ = value;
    }
  }
  void Sequential() const { setenv("HB_THREADS", "1", 1); }
  void Pool() const {
    if (asGiven_) {
      setenv("HB_THREADS", asGiven_->c_str(), 1);
    } else {
      unsetenv("HB_THREADS");
    }
  }

 private:
  std::optional<std::string> asGiven_;
};

// One generated hangar with its runs.
class Hangar {
 public:
  Hangar(const std::string& scratch, int folders, int variants, bool reuse)
      : sim_(scratch + "/hangar-" + std::to_string(folders)), keep_(reuse) {
    folders_.SimFolder = sim_;
    folders_.AircraftFolder = sim_ + "/Aircraft";
    folders_.GaugesFolder = sim_ + "/Gauges";
    if (reuse && std::filesystem::exists(sim_ + "/Gauges")) {
      std::cerr << "reusing " << sim_ << "\n";
      return;
    }
    std::filesystem::remove_all(sim_);
    hangar::HangarShape shape;
    shape.out = sim_;
    shape.folders = folders;
    shape.variantsPerFolder = variants;
    shape.gauges = 2000;
    shape.seed = 42;
    std::cerr << "generating " << folders << " folders in " << sim_ << "\n";
    hangar::GenerateHangar(shape);
  }
  ~Hangar() {
    if (!keep_) {
      std::filesystem::remove_all(sim_);
    }
  }

  double Inventory() {
    return TimeMs([&] { hb::BuildInventory(*fs_, folders_, inventory_, frontend_); });
  }
  double FloorRun(bool relative = false) {
    return TimeMs([&] {
      floor_ = {};
      Floor(folders_.AircraftFolder, floor_, buffer_, relative);
    });
  }

  void Print(const char* size) const {
    std::printf(
        "%s hangar: %zu folders, %zu entries, %zu cfg files (%.1f MB), %zu rows, %zu panels\n",
        size, floor_.folders, floor_.entries, floor_.cfgFiles, floor_.bytes / 1e6,
        inventory_.AircraftCount(), inventory_.PanelCount());
  }

  bench::Figure sequentialMs;
  bench::Figure parallelMs;
  bench::Figure floorMs;
  bench::Figure sequentialRatio;
  bench::Figure parallelRatio;
  bench::Figure relativeFloorRatio;

 private:
  std::string sim_;
  bool keep_;
  std::unique_ptr<hb::FileSystem> fs_ = hb::MakeNativeFileSystem();
  hb::ProgramFolders folders_;
  hb::Inventory inventory_;
  CountingFrontend frontend_;
  FloorCount floor_;
  std::string buffer_ = std::string(1 << 16, '\0');
};

struct RoundResult {
  double sequentialMs;
  double floorMs;
};

// One round: the floor, the sequential walk and the pool's, each ratio taken within the round so
// that a change in the machine's load touches a ratio's two sides alike; with `relative`, also
// against the floor whose attribute queries ask relative to the folder.
RoundResult Round(Hangar& hangar, const ThreadSetting& threads, bool relative) {
  const double floor = hangar.FloorRun();
  threads.Sequential();
  const double sequential = hangar.Inventory();
  threads.Pool();
  const double parallel = hangar.Inventory();
  if (relative) {
    hangar.relativeFloorRatio.Add(sequential / hangar.FloorRun(true));
  }
  hangar.floorMs.Add(floor);
  hangar.sequentialMs.Add(sequential);
  hangar.parallelMs.Add(parallel);
  hangar.sequentialRatio.Add(sequential / floor);
  hangar.parallelRatio.Add(parallel / floor);
  return {sequential, floor};
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  int variants = 4;
  int rounds = 7;
  bool smallOnly = false;
  bool reuse = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      scratch = argv[i + 1];
    } else if (arg == "--variants-per-folder") {
      variants = std::atoi(argv[i + 1]);
    } else if (arg == "--small-only") {
      smallOnly = std::atoi(argv[i + 1]) != 0;
    } else if (arg == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--reuse") {
      reuse = std::atoi(argv[i + 1]) != 0;
    }
  }
  bool ownScratch = false;
  if (scratch.empty()) {
    scratch = bench::NewScratchFolder("/tmp", "hb-bench");
    if (scratch.empty()) {
      return 1;
    }
    ownScratch = true;
    reuse = false;
  }
  const ThreadSetting threads;
  bench::Figure scaling;
  bench::Figure floorScaling;
  bench::Figure worseRatio;
  {
    Hangar small(scratch, 2000, variants, reuse);
    std::unique_ptr<Hangar> large;
    if (!smallOnly) {
      large = std::make_unique<Hangar>(scratch, 20000, variants, reuse);
    }
    // The first runs warm the page cache and do the one-time line-ending repairs.
    threads.Sequential();
    small.Inventory();
    small.FloorRun();
    if (large) {
      large->Inventory();
      large->FloorRun();
    }
    // Both hangars stand side by side and their rounds take turns.
    for (int round = 0; round < rounds; ++round) {
      const RoundResult smallRound = Round(small, threads, false);
      if (large) {
        const RoundResult largeRound = Round(*large, threads, true);
        scaling.Add(largeRound.sequentialMs / smallRound.sequentialMs / 10.0);
        floorScaling.Add(largeRound.floorMs / smallRound.floorMs / 10.0);
        worseRatio.Add(std::max(smallRound.sequentialMs / smallRound.floorMs,
                                largeRound.sequentialMs / largeRound.floorMs));
      }
    }
    threads.Pool();
    small.Print("small");
    if (large) {
      large->Print("large");
    }
    std::printf("walk_threads: %u\n", hb::WorkerThreadCount());
    small.sequentialMs.Print("small_inventory_ms", 1);
    small.parallelMs.Print("small_inventory_parallel_ms", 1);
    small.floorMs.Print("small_floor_ms", 1);
    small.sequentialRatio.Print("inventory_vs_floor_small");
    small.parallelRatio.Print("inventory_parallel_vs_floor_small");
    if (large) {
      large->sequentialMs.Print("large_inventory_ms", 1);
      large->parallelMs.Print("large_inventory_parallel_ms", 1);
      large->floorMs.Print("large_floor_ms", 1);
      large->sequentialRatio.Print("inventory_vs_floor_large");
      large->parallelRatio.Print("inventory_parallel_vs_floor");
      large->relativeFloorRatio.Print("inventory_vs_floor_relative_xattr_large");
      // The worse of the two sizes, round by round.
      worseRatio.Print("inventory_vs_floor");
      floorScaling.Print("floor_scaling_10x");
      scaling.Print("scaling_10x");
    } else {
      small.sequentialRatio.Print("inventory_vs_floor");
    }
  }
  if (ownScratch) {
    std::filesystem::remove_all(scratch);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bench_peak_rss_mb: %.1f\n", usage.ru_maxrss / 1024.0);
  return 0;
}
