// many_files_bench: how the removal and the restore grow with the number of files in one folder.
// A variant whose texture folder holds N small files is removed with N of 1,000 and 8,000; the
// growth exponent of the two times says whether the removal is linear in N, and the 8,000-file
// removal is divided by a plain loop of rename(2) of the same files, which is all the disk work
// a removal into a backup folder on one volume needs. The restore of 2,000 files is divided by
// `cp -r` of the same folder on the same volume. Each ratio pairs the two runs of one round.
//
//   many_files_bench [--dir SCRATCH] [--runs N]
//
// SCRATCH (default a new folder in /tmp) holds the hangar and Temp_Path, on one volume; it is
// removed before the bench ends. Ends with "name: median (min x, max y, n runs)" lines.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "records/record_store.h"
#include "records/remove_selected_aircraft.h"
#include "records/restore_removal.h"
#include "removal/removal_texts.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCfg =
    "[fltsim.0]\r\ntitle=Many A\r\nsim=many\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=a\r\n\r\n"
    "[fltsim.1]\r\ntitle=Many B\r\nsim=many\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=b\r\n";

const std::string kWho = "many_files_bench";

void Fail(const std::string& why) {
  bench::Fail(kWho, why);
}

// A simulator folder with one aircraft of two variants; the first has its own texture folder
// of `files` small files. Temp_Path lies beside it, on the same volume.
class Hangar {
 public:
  Hangar(const std::string& root, int files) : fs_(hb::MakeNativeFileSystem()), files_(files) {
    folders_.AppFolder = root + "/App";
    folders_.SimFolder = root + "/Sim";
    folders_.AircraftFolder = folders_.SimFolder + "/Aircraft";
    folders_.GaugesFolder = folders_.SimFolder + "/Gauges";
    aircraft_ = folders_.AircraftFolder + "/Many";
    fs::create_directories(folders_.GaugesFolder);
    bench::WriteFile(aircraft_ + "/aircraft.cfg", kCfg);
    bench::WriteFile(aircraft_ + "/many.air", "air");
    bench::WriteFile(aircraft_ + "/texture.b/b.bmp", "b");
    for (int i = 0; i < files_; ++i) {
      bench::WriteFile(Texture(i), "texture " + std::to_string(i) + std::string(200, 'x'));
    }
    sync();
  }

  std::string TextureFolder() const { return aircraft_ + "/texture.a"; }
  std::string BackupFolder() const { return folders_.AppFolder + "/Temp_Path/many/texture.a"; }
  std::string Texture(int i) const { return TextureFolder() + "/tex" + std::to_string(i) + ".bmp"; }
  std::string BackupTexture(int i) const {
    return BackupFolder() + "/tex" + std::to_string(i) + ".bmp";
  }

  // Removes "Many A"; returns the seconds RemoveSelectedAircraft took.
  double Remove() {
    fs::create_directories(folders_.AppFolder + "/Temp_Path");
    const double took = bench::TimedRemoval(kWho, *fs_, folders_, inventory_, "Many A");
    if (fs::exists(TextureFolder()) || !fs::exists(BackupTexture(files_ - 1))) {
      Fail("the removal did not complete");
    }
    return took;
  }

  // Restores the one removal Temp_Path holds; returns the seconds RestoreRemoval took.
  double Restore() {
    const hb::RecordListing listing = hb::FindRecords(*fs_, folders_);
    if (listing.records.size() != 1) {
      Fail("no single removal record to restore");
    }
    hb::QuietFrontend quiet;
    hb::RestoreOutcome outcome = hb::RestoreOutcome::kFailed;
    const double took = bench::Seconds([&] {
      outcome = hb::RestoreRemoval(*fs_, folders_, inventory_, listing.records.front().record.id,
                                   false, quiet);
    });
    if (outcome != hb::RestoreOutcome::kDone || !fs::exists(Texture(files_ - 1))) {
      Fail("the restore did not complete");
    }
    return took;
  }

  // Puts the variant back as it was, and Temp_Path empty again.
  void PutBack() {
    if (!fs::exists(TextureFolder())) {
      fs::rename(BackupFolder(), TextureFolder());
    }
    bench::WriteFile(aircraft_ + "/aircraft.cfg", kCfg);
    fs::remove_all(folders_.AppFolder + "/Temp_Path");
    sync();
  }

 private:
  std::string aircraft_;
  std::unique_ptr<hb::FileSystem> fs_;
  hb::ProgramFolders folders_;
  hb::Inventory inventory_;
  int files_;
};

// The floor of a removal into a backup folder: each file renamed there, and back again, by
// rename(2) alone. Returns the seconds of the way there.
double RenameFloor(Hangar& hangar, int files) {
  const std::string to = hangar.BackupFolder();
  fs::create_directories(to);
  const double took = bench::Seconds([&] {
    for (int i = 0; i < files; ++i) {
      if (rename(hangar.Texture(i).c_str(), hangar.BackupTexture(i).c_str()) != 0) {
        Fail("rename failed");
      }
    }
  });
  for (int i = 0; i < files; ++i) {
    rename(hangar.BackupTexture(i).c_str(), hangar.Texture(i).c_str());
  }
  fs::remove_all(to);
  return took;
}

int Main(int argc, char** argv) {
  std::string scratch;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--dir") {
      scratch = argv[i + 1];
    } else if (flag == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    }
  }
  scratch = bench::ScratchFolder(scratch, "hb-many-files-bench");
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

  constexpr int kSmall = 1000;
  constexpr int kLarge = 8000;
  constexpr int kRestored = 2000;
  bench::Figure small;
  bench::Figure large;
  bench::Figure growth;
  bench::Figure vsRename;
  {
    Hangar smallHangar(scratch + "/small", kSmall);
    Hangar largeHangar(scratch + "/large", kLarge);
    for (int run = 0; run < runs; ++run) {
      small.Add(smallHangar.Remove());
      smallHangar.PutBack();
      large.Add(largeHangar.Remove());
      largeHangar.PutBack();
      const double renames = RenameFloor(largeHangar, kLarge);
      growth.Add(std::log(large.Values()[run] / small.Values()[run]) /
                 std::log(double(kLarge) / kSmall));
      vsRename.Add(large.Values()[run] / renames);
    }
  }
  fs::remove_all(scratch + "/small");
  fs::remove_all(scratch + "/large");

  bench::Figure restores;
  bench::Figure vsCp;
  {
    Hangar hangar(scratch + "/restore", kRestored);
    for (int run = 0; run < runs; ++run) {
      hangar.Remove();
      sync();
      const double restore = hangar.Restore();
      restores.Add(restore);
      hangar.PutBack();
      const std::string copy = scratch + "/cp-copy";
      const double cp = bench::Seconds([&] {
        bench::RunProgram(kWho, {"cp", "-r", hangar.TextureFolder(), copy});
      });
      fs::remove_all(copy);
      sync();
      vsCp.Add(restore / cp);
    }
  }

  small.Print("removal_1000_s", 3);
  large.Print("removal_8000_s", 3);
  restores.Print("restore_2000_s", 3);
  growth.Print("removal_growth_exponent", 3);
  vsRename.Print("removal_vs_rename", 2);
  vsCp.Print("restore_vs_cp", 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "many_files_bench: " << e.what() << "\n";
    return 1;
  }
}
