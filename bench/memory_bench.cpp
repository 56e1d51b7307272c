// memory_bench: the peak resident memory of `hbroom inventory`, each run in a child process of
// its own (wait4's ru_maxrss), on a one-folder hangar (the fixed base every run pays), on the
// 20,000-folder synthetic hangar, and on a hangar whose one aircraft.cfg is 200 MB, written in
// the code page and, a second time, as UTF-16 with a byte-order mark; then that of `hbroom
// remove` and `hbroom restore` of one variant of a 200 MB aircraft.cfg that is mostly NUL bytes
// (in the code page, then as UTF-16), and of the first one. A large file's figure is what it costs
// beyond the base, as a multiple of its size on disk.
//
//   memory_bench [--dir SCRATCH] [--runs N] [--large-mb M] [--reuse 1] [--hbroom PATH]
//
// Ends with "name: value" lines for scripts (bench_figures.h); nothing here asserts on memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Peak resident memory in MB of one hbroom run with `args`, in the folder `cwd` (where its
// working folders are); its input and output go nowhere. A child's peak starts from that of the
// process it was started from (its memory until exec), so this process keeps its own small: the
// hangars are written by children of their own.
double PeakRssMb(std::vector<std::string> args, const std::string& cwd = ".") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  args.insert(args.begin(), hbroomPath);
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, hbroomPath.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    throw std::runtime_error("cannot start " + hbroomPath);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("hbroom " + args[1] + " failed in " + cwd);
  }
  return usage.ru_maxrss / 1024.0;
}

// Peak resident memory of one `hbroom inventory --sim sim` in MB.
double PeakRssMb(const std::string& sim) {
  return PeakRssMb({"inventory", "--sim", sim});
}

std::vector<double> Measure(const std::string& sim, int runs) {
  std::vector<double> peaks;
  for (int i = 0; i < runs; ++i) {
    peaks.push_back(PeakRssMb(sim));
  }
  return peaks;
}

bench::Figure FigureOf(const std::vector<double>& values) {
  bench::Figure figure;
  for (const double value : values) {
    figure.Add(value);
  }
  return figure;
}

// Each run's peak beyond the base's median, as a multiple of `size`.
bench::Figure BeyondBase(const std::vector<double>& peaks, double base, double size) {
  bench::Figure figure;
  for (const double peak : peaks) {
    figure.Add((peak - base) / size);
  }
  return figure;
}

// Runs `work` in a child process and waits for it; throws when it fails.
template <typename Work>
void InChild(const char* what, Work work) {
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      work();
    } catch (const std::exception& e) {
      std::cerr << "memory_bench: " << e.what() << "\n";
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error(std::string("cannot write ") + what);
  }
}

void Generate(const std::string& sim, int folders, bool reuse) {
  if (reuse && fs::exists(sim + "/Gauges")) {
    return;
  }
  fs::remove_all(sim);
  hangar::HangarShape shape;
  shape.out = sim;
  shape.folders = folders;
  shape.gauges = 2000;
  shape.seed = 42;
  std::cerr << "generating " << folders << " folders in " << sim << "\n";
  hangar::GenerateHangar(shape);
}

// Writes text, in the code page or as UTF-16 LE with its mark (ASCII text only).
class CfgWriter {
 public:
  CfgWriter(const std::string& path, bool utf16) : out_(path, std::ios::binary), utf16_(utf16) {
    if (utf16_) {
      out_.write("\xFF\xFE", 2);
    }
  }
  void Put(const std::string& text) {
    if (!utf16_) {
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
      return;
    }
    wide_.clear();
    for (const char c : text) {
      wide_ += c;
      wide_ += '\0';
    }
    out_.write(wide_.data(), static_cast<std::streamsize>(wide_.size()));
  }
  void Close(const std::string& path) {
    out_.close();
    if (!out_) {
      throw std::runtime_error("cannot write " + path);
    }
  }

 private:
  std::ofstream out_;
  bool utf16_;
  std::string wide_;
};

// A hangar of one aircraft folder whose aircraft.cfg holds four variants that share `bytes` of
// description lines between them, CR LF throughout.
void WriteLargeCfgHangar(const std::string& sim, std::uintmax_t bytes, bool utf16, bool reuse) {
  const std::string folder = sim + "/Aircraft/Big";
  const std::string path = folder + "/aircraft.cfg";
  if (reuse && fs::exists(path)) {
    return;
  }
  fs::remove_all(sim);
  fs::create_directories(folder);
  fs::create_directories(sim + "/Gauges");
  CfgWriter out(path, utf16);
  out.Put("[General]\r\natc_type=Big\r\n\r\n");
  constexpr int kVariants = 4;
  const std::uintmax_t textBytes = utf16 ? bytes / 2 : bytes;
  const std::string line =
      "=A variant description that goes on and on, as pasted from a web page\r\n";
  const std::uintmax_t linesPerVariant = textBytes / kVariants / (line.size() + 21);
  char key[32];
  for (int v = 0; v < kVariants; ++v) {
    out.Put("[fltsim." + std::to_string(v) + "]\r\ntitle=Big variant " + std::to_string(v) +
            "\r\nsim=big\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + std::to_string(v) + "\r\n");
    for (std::uintmax_t i = 0; i < linesPerVariant; ++i) {
      std::snprintf(key, sizeof key, "description_%09ju", i);
      out.Put(key + line);
    }
    out.Put("\r\n");
  }
  out.Close(path);
}

// A hangar of one aircraft folder whose aircraft.cfg of two variants is `bytes` of NUL bytes
// after its [General] section, as a file a crash left half-written can be; in the code page or
// as UTF-16 LE with its mark.
void WriteNulCfgHangar(const std::string& sim, std::uintmax_t bytes, bool utf16, bool reuse) {
  const std::string folder = sim + "/Aircraft/Big";
  const std::string path = folder + "/aircraft.cfg";
  if (reuse && fs::exists(path)) {
    return;
  }
  fs::remove_all(sim);
  fs::create_directories(folder);
  fs::create_directories(sim + "/Gauges");
  CfgWriter out(path, utf16);
  out.Put("[General]\r\natc_type=Big\r\n");
  const std::string nul(1 << 20, '\0');
  for (std::uintmax_t left = utf16 ? bytes / 2 : bytes; left > 0;) {
    const std::uintmax_t piece = std::min<std::uintmax_t>(left, nul.size());
    out.Put(nul.substr(0, piece));
    left -= piece;
  }
  out.Put("\r\n\r\n");
  for (int v = 0; v < 2; ++v) {
    out.Put("[fltsim." + std::to_string(v) + "]\r\ntitle=Big variant " + std::to_string(v) +
            "\r\nsim=big\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + std::to_string(v) +
            "\r\n\r\n");
  }
  out.Close(path);
}

struct RemovalPeaks {
  std::vector<double> removal;
  std::vector<double> restore;
};

// The peaks of removing "Big variant 0" from `sim` and of restoring it, `runs` times, each pair
// with working folders of its own in `work`: the restore leaves aircraft.cfg as it was.
RemovalPeaks MeasureRemoval(const std::string& sim, const std::string& work, int runs) {
  RemovalPeaks peaks;
  for (int i = 0; i < runs; ++i) {
    fs::remove_all(work);
    fs::create_directories(work);
    peaks.removal.push_back(PeakRssMb({"remove", "--yes", "--sim", sim, "Big variant 0"}, work));
    std::string id;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(work + "/Temp_Path/big/removals")) {
      if (entry.path().extension() == ".json") {
        id = entry.path().stem().string();
      }
    }
    peaks.restore.push_back(PeakRssMb({"restore", "--yes", "--sim", sim, id}, work));
  }
  fs::remove_all(work);
  return peaks;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scratch;
  int runs = 5;
  std::uintmax_t largeMb = 200;
  bool reuse = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      scratch = argv[i + 1];
    } else if (arg == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--large-mb") {
      largeMb = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (arg == "--reuse") {
      reuse = std::atoi(argv[i + 1]) != 0;
    } else if (arg == "--hbroom") {
      hbroomPath = argv[i + 1];
    }
  }
  bool ownScratch = false;
  if (scratch.empty()) {
    scratch = bench::NewScratchFolder("/tmp", "hb-memory-bench");
    if (scratch.empty()) {
      return 1;
    }
    ownScratch = true;
    reuse = false;
  }
  try {
    const std::string tiny = scratch + "/hangar-1";
    const std::string hangar = scratch + "/hangar-20000";
    const std::string large = scratch + "/large-cfg";
    const std::string largeUtf16 = scratch + "/large-cfg-utf16";
    const std::string largeNul = scratch + "/large-cfg-nul";
    const std::string largeNulUtf16 = scratch + "/large-cfg-nul-utf16";
    InChild("the hangars", [&] {
      Generate(tiny, 1, reuse);
      Generate(hangar, 20000, reuse);
      std::cerr << "writing the " << largeMb << " MB aircraft.cfg files\n";
      WriteLargeCfgHangar(large, largeMb << 20, false, reuse);
      WriteLargeCfgHangar(largeUtf16, largeMb << 20, true, reuse);
      WriteNulCfgHangar(largeNul, largeMb << 20, false, reuse);
      WriteNulCfgHangar(largeNulUtf16, largeMb << 20, true, reuse);
    });
    const auto sizeMb = [](const std::string& sim) {
      return static_cast<double>(fs::file_size(sim + "/Aircraft/Big/aircraft.cfg")) / (1 << 20);
    };
    const double largeSize = sizeMb(large);
    const double utf16Size = sizeMb(largeUtf16);
    const double nulSize = sizeMb(largeNul);
    const double nulUtf16Size = sizeMb(largeNulUtf16);
    // The first run of each reads the files into the page cache and repairs nothing later.
    for (const std::string* sim : {&tiny, &hangar, &large, &largeUtf16}) {
      PeakRssMb(*sim);
    }
    const bench::Figure base = FigureOf(Measure(tiny, runs));
    const std::vector<double> ofHangar = Measure(hangar, runs);
    const std::vector<double> ofLarge = Measure(large, runs);
    const std::vector<double> ofUtf16 = Measure(largeUtf16, runs);
    const RemovalPeaks ofNulRemoval = MeasureRemoval(largeNul, scratch + "/work", runs);
    const RemovalPeaks ofNulUtf16Removal = MeasureRemoval(largeNulUtf16, scratch + "/work", runs);
    const RemovalPeaks ofLargeRemoval = MeasureRemoval(large, scratch + "/work", runs);
    std::printf("large aircraft.cfg: %.1f MB in the code page, %.1f MB as UTF-16\n", largeSize,
                utf16Size);
    base.Print("rss_base_mb", 1);
    FigureOf(ofHangar).Print("peak_rss_mb_20000_folders", 1);
    FigureOf(ofLarge).Print("peak_rss_mb_large_cfg", 1);
    FigureOf(ofUtf16).Print("peak_rss_mb_large_cfg_utf16", 1);
    // What the large file costs beyond the base, per byte of it on disk.
    BeyondBase(ofLarge, base.Median(), largeSize).Print("peak_rss_vs_largest_file");
    BeyondBase(ofUtf16, base.Median(), utf16Size).Print("peak_rss_vs_largest_file_utf16");
    // Removing a variant from the file of NUL bytes and restoring it, each within 3x the file:
    // it is read whole at least once, so 1 is the floor. From the file of four long sections
    // the inventory holds each section's text beside the one buffer the file is read into, and
    // the plan and the record hold the removed section once more each.
    BeyondBase(ofNulRemoval.removal, base.Median(), nulSize).Print("removal_peak_rss_vs_cfg");
    BeyondBase(ofNulRemoval.restore, base.Median(), nulSize).Print("restore_peak_rss_vs_cfg");
    BeyondBase(ofNulUtf16Removal.removal, base.Median(), nulUtf16Size)
        .Print("removal_peak_rss_vs_cfg_utf16");
    BeyondBase(ofNulUtf16Removal.restore, base.Median(), nulUtf16Size)
        .Print("restore_peak_rss_vs_cfg_utf16");
    BeyondBase(ofLargeRemoval.removal, base.Median(), largeSize)
        .Print("removal_peak_rss_vs_cfg_long_sections");
    BeyondBase(ofLargeRemoval.restore, base.Median(), largeSize)
        .Print("restore_peak_rss_vs_cfg_long_sections");
  } catch (const std::exception& e) {
    std::cerr << "memory_bench: " << e.what() << "\n";
    return 1;
  }
  if (ownScratch) {
    fs::remove_all(scratch);
  }
  return 0;
}
