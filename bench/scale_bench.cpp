// scale_bench: hbroom measured from outside, each run a child process, against inventory_floor,
// a separate program that lists the same folders and reads the same files (inventory_floor.c).
// Each round runs the two sides back to back, so a change in the machine's load touches both:
//   inventory_vs_floor_8        `hbroom inventory` (HB_THREADS=8) against the floor on 8 threads
//   inventory_vs_floor_1        the same inventory against the floor on one thread
//   removal_vs_inventory        `hbroom remove` of one variant against one `hbroom inventory`
//   sizes_vs_inventory          `hbroom inventory --sizes` against `hbroom inventory`
//   inventory_peak_rss_vs_text  the inventory's peak memory against the cfg bytes it reads
// The first four on a 20,000-folder hangar, the last on a 100,000-folder one.
//
//   scale_bench [--dir SCRATCH] [--rounds N] [--folders N] [--memory-folders N] [--reuse 1]
//               [--hbroom PATH]
//
// Ends with "name: value" lines (bench_figures.h); nothing here asserts on time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "bench_scratch.h"
#include "hangar_generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The hbroom measured; --hbroom names another one.
std::string hbroomPath = HB_HBROOM_PATH;

struct ChildRun {
  double ms = 0;
  double peakMb = 0;
  std::string out;  // the first line it printed
};

// Runs `argv` with HB_THREADS=`threads` (empty: as inherited), its output to a file.
ChildRun Run(std::vector<std::string> argv, const std::string& threads,
             const std::string& outFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (std::string& arg : argv) {
    args.push_back(arg.data());
  }
  args.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("HB_THREADS=", 0) != 0 || threads.empty()) {
      environment.emplace_back(*e);
    }
  }
  if (!threads.empty()) {
    environment.push_back("HB_THREADS=" + threads);
  }
  std::vector<char*> env;
  for (std::string& e : environment) {
    env.push_back(e.data());
  }
  env.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    throw std::runtime_error("cannot start " + argv[0]);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " " + argv[1] + " failed");
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  ChildRun run;
  run.ms = took.count();
  run.peakMb = usage.ru_maxrss / 1024.0;
  if (FILE* file = std::fopen(outFile.c_str(), "r")) {
    char line[256] = {};
    if (std::fgets(line, sizeof line, file) != nullptr) {
      run.out = line;
    }
    std::fclose(file);
  }
  return run;
}

// Writes the hangar in a child process, so this one stays small.
std::vector<std::string> Generate(const std::string& sim, int folders, bool reuse) {
  const std::string titles = sim + ".titles";
  if (reuse && fs::exists(sim + "/Gauges") && fs::exists(titles)) {
    std::vector<std::string> out;
    std::FILE* file = std::fopen(titles.c_str(), "r");
    char line[512];
    while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
      std::string title = line;
      title.pop_back();
      out.push_back(title);
    }
    if (file != nullptr) {
      std::fclose(file);
    }
    return out;
  }
  fs::remove_all(sim);
  std::cerr << "generating " << folders << " folders in " << sim << "\n";
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      hangar::HangarShape shape;
      shape.out = sim;
      shape.folders = folders;
      shape.gauges = 2000;
      shape.seed = 42;
      const hangar::GeneratedHangar made = hangar::GenerateHangar(shape);
      std::FILE* file = std::fopen(titles.c_str(), "w");
      for (const std::string& title : made.titles) {
        std::fprintf(file, "%s\n", title.c_str());
      }
      std::fclose(file);
    } catch (const std::exception& e) {
      std::cerr << "scale_bench: " << e.what() << "\n";
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("cannot write " + sim);
  }
  return Generate(sim, folders, true);
}

struct Floor {
  double ms = 0;
  double bytes = 0;
};

Floor FloorRun(const std::string& sim, int threads, const std::string& outFile) {
  const ChildRun run =
      Run({HB_FLOOR_PATH, sim + "/Aircraft", std::to_string(threads)}, "", outFile);
  Floor floor;
  unsigned long long folders = 0, files = 0, bytes = 0;
  double ms = 0;
  if (std::sscanf(run.out.c_str(), "%llu %llu %llu %lf", &folders, &files, &bytes, &ms) != 4) {
    throw std::runtime_error("inventory_floor printed nothing");
  }
  floor.ms = ms;
  floor.bytes = static_cast<double>(bytes);
  return floor;
}

ChildRun Inventory(const std::string& sim, const std::string& outFile) {
  return Run({hbroomPath, "inventory", "--sim", sim}, "8", outFile);
}

ChildRun InventorySizes(const std::string& sim, const std::string& outFile) {
  return Run({hbroomPath, "inventory", "--sizes", "--sim", sim}, "8", outFile);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  int rounds = 5;
  int folders = 20000;
  int memoryFolders = 100000;
  bool reuse = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      scratch = argv[i + 1];
    } else if (arg == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--folders") {
      folders = std::max(10, std::atoi(argv[i + 1]));
    } else if (arg == "--memory-folders") {
      memoryFolders = std::atoi(argv[i + 1]);
    } else if (arg == "--hbroom") {
      hbroomPath = argv[i + 1];
    } else if (arg == "--reuse") {
      reuse = std::atoi(argv[i + 1]) != 0;
    }
  }
  bool ownScratch = false;
  if (scratch.empty()) {
    scratch = bench::NewScratchFolder("/tmp", "hb-scale");
    if (scratch.empty()) {
      return 1;
    }
    ownScratch = true;
    reuse = false;
  }
  scratch = fs::absolute(scratch).string();
  const std::string outFile = scratch + "/out.txt";
  // hbroom keeps its working folders (Temp_Path, the lock) in the current folder.
  if (chdir(scratch.c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }
  try {
    const std::string sim = scratch + "/hangar-" + std::to_string(folders);
    // Removals take variants away: a reused hangar is written afresh.
    const std::vector<std::string> titles = Generate(sim, folders, false);
    // The first runs warm the page cache and make the one-time line-end repairs.
    Inventory(sim, outFile);
    FloorRun(sim, 1, outFile);
    bench::Figure vsFloor8;
    bench::Figure vsFloor1;
    bench::Figure removalVsInventory;
    bench::Figure sizesVsInventory;
    bench::Figure sizesMs;
    bench::Figure inventoryMs;
    bench::Figure removalMs;
    bench::Figure floor8Ms;
    bench::Figure floor1Ms;
    for (int round = 0; round < rounds; ++round) {
      const Floor floor8 = FloorRun(sim, 8, outFile);
      const Floor floor1 = FloorRun(sim, 1, outFile);
      const ChildRun inventory = Inventory(sim, outFile);
      const ChildRun sizes = InventorySizes(sim, outFile);
      // Variants far apart, so that each removal takes a folder of its own.
      const std::string& title = titles[(titles.size() / (rounds + 1)) * (round + 1)];
      const ChildRun removal =
          Run({hbroomPath, "remove", title, "--sim", sim, "--yes", "--gauges", "no"}, "8", outFile);
      vsFloor8.Add(inventory.ms / floor8.ms);
      vsFloor1.Add(inventory.ms / floor1.ms);
      removalVsInventory.Add(removal.ms / inventory.ms);
      sizesVsInventory.Add(sizes.ms / inventory.ms);
      sizesMs.Add(sizes.ms);
      inventoryMs.Add(inventory.ms);
      removalMs.Add(removal.ms);
      floor8Ms.Add(floor8.ms);
      floor1Ms.Add(floor1.ms);
    }
    inventoryMs.Print("inventory_ms", 1);
    removalMs.Print("removal_ms", 1);
    sizesMs.Print("inventory_sizes_ms", 1);
    floor8Ms.Print("floor_8_ms", 1);
    floor1Ms.Print("floor_1_ms", 1);
    vsFloor8.Print("inventory_vs_floor_8");
    vsFloor1.Print("inventory_vs_floor_1");
    removalVsInventory.Print("removal_vs_inventory");
    sizesVsInventory.Print("sizes_vs_inventory");
    fs::remove_all(sim);
    fs::remove(sim + ".titles");

    if (memoryFolders > 0) {
      const std::string large = scratch + "/hangar-" + std::to_string(memoryFolders);
      Generate(large, memoryFolders, reuse);
      Inventory(large, outFile);
      const double text = FloorRun(large, 8, outFile).bytes;
      bench::Figure peakVsText;
      bench::Figure peakMb;
      for (int round = 0; round < std::min(rounds, 3); ++round) {
        const ChildRun run = Inventory(large, outFile);
        peakMb.Add(run.peakMb);
        peakVsText.Add(run.peakMb * 1024 * 1024 / text);
      }
      std::printf("cfg_text_mb: %.1f\n", text / 1e6);
      peakMb.Print("inventory_peak_rss_mb", 1);
      peakVsText.Print("inventory_peak_rss_vs_text");
      if (!reuse) {
        fs::remove_all(large);
        fs::remove(large + ".titles");
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "scale_bench: " << e.what() << "\n";
    return 1;
  }
  if (ownScratch) {
    fs::remove_all(scratch);
  }
  return 0;
}
