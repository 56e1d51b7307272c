// removal_bench: what removing a variant with large textures costs, against what its disk work
// costs. With Temp_Path on the aircraft's volume the removal is divided by copying those files
// once, as the program copies (flushed); with Temp_Path on another file system (/dev/shm where it
// is one) it is divided by cp of the same files to there.
//
//   removal_bench [--dir SCRATCH] [--other DIR] [--mb TEXTURE_MB] [--runs N]
//
// SCRATCH (default a new folder in /tmp) holds the hangar and the same-volume Temp_Path; DIR
// (default /dev/shm) the other one. Everything the bench writes is removed before it ends. Ends
// with "name: median (min x, max y, n runs)" lines for scripts.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "bench_figures.h"
#include "bench_removal.h"
#include "bench_scratch.h"
#include "inventory/build_inventory.h"
#include "platform/native_file_system.h"
#include "records/remove_selected_aircraft.h"
#include "removal/removal_texts.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTextureFiles = 50;
constexpr const char* kCfg =
    "[fltsim.0]\r\ntitle=Big A\r\nsim=big\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=a\r\n\r\n"
    "[fltsim.1]\r\ntitle=Big B\r\nsim=big\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=b\r\n";

const std::string kWho = "removal_bench";

void Fail(const std::string& why) {
  bench::Fail(kWho, why);
}

// Runs cp with every file of `from` into the folder `to`.
void Cp(const std::vector<std::string>& files, const std::string& to) {
  std::vector<std::string> args = {"cp", "--"};
  args.insert(args.end(), files.begin(), files.end());
  args.push_back(to);
  bench::RunProgram(kWho, args);
}

// A simulator folder with one aircraft of two variants; the first has its own texture folder
// of kTextureFiles files, `megabytes` in all. Temp_Path lies below `app`.
class Hangar {
 public:
  Hangar(const std::string& root, const std::string& app, int megabytes)
      : root_(root), fs_(hb::MakeNativeFileSystem()) {
    folders_.AppFolder = app;
    folders_.SimFolder = root + "/Sim";
    folders_.AircraftFolder = folders_.SimFolder + "/Aircraft";
    folders_.GaugesFolder = folders_.SimFolder + "/Gauges";
    aircraft_ = folders_.AircraftFolder + "/Big";
    fs::create_directories(folders_.GaugesFolder);
    bench::WriteFile(aircraft_ + "/aircraft.cfg", kCfg);
    bench::WriteFile(aircraft_ + "/big.air", "air");
    bench::WriteFile(aircraft_ + "/texture.b/b.bmp", "b");
    const std::size_t each = std::size_t(megabytes) * 1024 * 1024 / kTextureFiles;
    std::string bytes(each, '\0');
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < kTextureFiles; ++i) {
      for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::memcpy(&bytes[at], &x, 8);
      }
      const std::string path = Texture(i);
      bench::WriteFile(path, bytes);
      textures_.push_back(path);
    }
    bytes_ = each * kTextureFiles;
    sync();  // the runs do not wait for the textures' own first write to disk
  }

  const std::vector<std::string>& textures() const { return textures_; }
  std::size_t bytes() const { return bytes_; }
  hb::FileSystem& fs() { return *fs_; }
  std::string BackupFolder() const { return folders_.AppFolder + "/Temp_Path/big"; }

  // Removes "Big A"; returns the seconds the removal took.
  double RemoveBigA() {
    fs::create_directories(folders_.AppFolder + "/Temp_Path");
    const double took = bench::TimedRemoval(kWho, *fs_, folders_, inventory_, "Big A");
    if (fs::exists(aircraft_ + "/texture.a")) {
      Fail("the removal did not complete");
    }
    for (int i = 0; i < kTextureFiles; ++i) {
      if (fs::file_size(BackupTexture(i)) != bytes_ / kTextureFiles) {
        Fail("a backup is missing: " + BackupTexture(i));
      }
    }
    return took;
  }

  // Puts the variant back as it was, and Temp_Path empty again.
  void PutBack() {
    fs::create_directories(aircraft_ + "/texture.a");
    for (int i = 0; i < kTextureFiles; ++i) {
      std::error_code sameVolume;
      fs::rename(BackupTexture(i), Texture(i), sameVolume);
      if (sameVolume) {
        fs::copy_file(BackupTexture(i), Texture(i));
      }
    }
    bench::WriteFile(aircraft_ + "/aircraft.cfg", kCfg);
    fs::remove_all(BackupFolder());
    sync();
  }

 private:
  std::string Texture(int i) const {
    return aircraft_ + "/texture.a/tex" + std::to_string(i) + ".bmp";
  }
  std::string BackupTexture(int i) const {
    return BackupFolder() + "/texture.a/tex" + std::to_string(i) + ".bmp";
  }

  std::string root_;
  std::string aircraft_;
  std::unique_ptr<hb::FileSystem> fs_;
  hb::ProgramFolders folders_;
  hb::Inventory inventory_;
  std::vector<std::string> textures_;
  std::size_t bytes_ = 0;
};

// Why `other` cannot take a second Temp_Path for `scratch`, or empty when it can.
std::string OtherVolumeProblem(const std::string& scratch, const std::string& other,
                               std::size_t bytes) {
  struct stat here;
  struct stat there;
  if (stat(other.c_str(), &there) != 0 || !S_ISDIR(there.st_mode)) {
    return other + " is no folder";
  }
  if (stat(scratch.c_str(), &here) == 0 && here.st_dev == there.st_dev) {
    return other + " is on the same file system as " + scratch;
  }
  struct statvfs space;
  // The backups and cp's copies are there at once, with room to spare.
  if (statvfs(other.c_str(), &space) != 0 ||
      double(space.f_bavail) * double(space.f_frsize) < 2.5 * double(bytes)) {
    return other + " has no room for two copies of the textures";
  }
  return "";
}

int Main(int argc, char** argv) {
  std::string scratch;
  std::string other = "/dev/shm";
  int megabytes = 500;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--dir") {
      scratch = argv[i + 1];
    } else if (flag == "--other") {
      other = argv[i + 1];
    } else if (flag == "--mb") {
      megabytes = std::max(1, std::atoi(argv[i + 1]));
    } else if (flag == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    }
  }
  scratch = bench::ScratchFolder(scratch, "hb-removal-bench");
  if (scratch.empty()) {
    return 1;
  }
  // Removed on every way out, the second Temp_Path too.
  std::vector<std::string> made = {scratch};
  struct Cleanup {
    std::vector<std::string>& paths;
    ~Cleanup() {
      for (const std::string& p : paths) {
        std::error_code ignored;
        fs::remove_all(p, ignored);
      }
    }
  } cleanup{made};

  std::cerr << "writing " << megabytes << " MB of textures in " << scratch << "\n";
  Hangar same(scratch, scratch + "/App", megabytes);

  bench::Figure removals;
  bench::Figure copies;
  bench::Figure deletions;
  for (int run = 0; run < runs; ++run) {
    removals.Add(same.RemoveBigA());
    same.PutBack();
    const std::string copyFolder = scratch + "/copies";
    fs::create_directories(copyFolder);
    std::vector<std::string> copyPaths;
    copies.Add(bench::Seconds([&] {
      for (const std::string& texture : same.textures()) {
        copyPaths.push_back(copyFolder + "/" + fs::path(texture).filename().string());
        same.fs().CopyFile(texture, copyPaths.back());
      }
    }));
    // What deleting files of that size costs on this disk, which cp never does.
    deletions.Add(bench::Seconds([&] {
      for (const std::string& copy : copyPaths) {
        same.fs().DeleteFile(copy);
      }
    }));
    fs::remove_all(copyFolder);
  }
  std::printf("textures: %d files, %.0f MB\n", kTextureFiles, double(same.bytes()) / 1048576);
  removals.Print("removal_same_volume_s", 3);
  copies.Print("copy_once_s", 3);
  deletions.Print("delete_once_s", 3);

  const std::string problem = OtherVolumeProblem(scratch, other, same.bytes());
  bench::Figure crossRatios;
  bench::Figure copyRatios;
  bench::Figure withDeletionRatios;
  if (problem.empty()) {
    const std::string otherRoot = bench::NewScratchFolder(other, "hb-removal-bench");
    if (otherRoot.empty()) {
      return 1;
    }
    made.push_back(otherRoot);
    fs::remove_all(scratch + "/Sim");  // one hangar on disk at a time
    // The same aircraft, with Temp_Path on the other file system.
    Hangar cross(scratch + "/cross", otherRoot + "/App", megabytes);
    bench::Figure crossRemovals;
    bench::Figure cps;
    bench::Figure crossCopies;
    for (int run = 0; run < runs; ++run) {
      crossRemovals.Add(cross.RemoveBigA());
      cross.PutBack();
      const std::string cpFolder = otherRoot + "/cp";
      fs::create_directories(cpFolder);
      cps.Add(bench::Seconds([&] { Cp(cross.textures(), cpFolder); }));
      fs::remove_all(cpFolder);
      fs::create_directories(cpFolder);
      crossCopies.Add(bench::Seconds([&] {
        for (const std::string& texture : cross.textures()) {
          cross.fs().CopyFile(texture, cpFolder + "/" + fs::path(texture).filename().string());
        }
      }));
      fs::remove_all(cpFolder);
      crossRatios.Add(crossRemovals.Values()[run] / cps.Values()[run]);
      copyRatios.Add(crossCopies.Values()[run] / cps.Values()[run]);
      withDeletionRatios.Add(crossRemovals.Values()[run] /
                             (cps.Values()[run] + deletions.Values()[run]));
    }
    crossRemovals.Print("removal_cross_volume_s", 3);
    cps.Print("cp_s", 3);
    crossCopies.Print("copy_cross_volume_s", 3);
  }
  bench::Figure sameRatios;
  for (int run = 0; run < runs; ++run) {
    sameRatios.Add(removals.Values()[run] / copies.Values()[run]);
  }
  sameRatios.Print("removal_same_volume_vs_copy", 4);
  if (problem.empty()) {
    crossRatios.Print("removal_cross_volume_vs_cp", 3);
    // The removal's copies alone, and the removal against cp and the deletion of the sources.
    copyRatios.Print("copy_cross_volume_vs_cp", 3);
    withDeletionRatios.Print("removal_cross_volume_vs_cp_and_delete", 3);
  } else {
    std::printf("removal_cross_volume_vs_cp: skipped (%s)\n", problem.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "removal_bench: " << e.what() << "\n";
    return 1;
  }
}
