// The removal benchmarks' shared pieces.
#include "bench_removal.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "inventory/build_inventory.h"
#include "records/remove_selected_aircraft.h"
#include "removal/removal_texts.h"

// Carries out one timed removal for the benchmarks: TimedRemoval builds the inventory, finds the
// title's list line and times the removal with a frontend that confirms it. Failed checks in
// RunProgram and TimedRemoval go through Fail, whose exception ends the run before a figure is
// returned.
extern char** environ;

namespace bench {

namespace fs = std::filesystem;

bool ConfirmingFrontend::ShowMessage(hb::MessageKind kind, const std::string& text,
                                     const hb::MessageDetail&) {
  return kind == hb::MessageKind::kQuestion && text == hb::texts::kConfirmRemoval;
}

double Seconds(const std::function<void()>& work) {
  // The steady clock never steps back, so a change of the system time cannot distort the figure.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Fail(const std::string& who, const std::string& why) {
  std::cerr << who << ": " << why << "\n";
  throw std::runtime_error(why);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void RunProgram(const std::string& who, std::vector<std::string> args) {
  // These pointers reach into the strings of `args`, which must stay unchanged until the spawn;
  // the closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // The order matters: `pid` is waited for only after a successful spawn, and the exit code is
  // read only after a normal exit, so death by signal also fails.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(who, args[0] + " failed");
  }
}

double TimedRemoval(const std::string& who, hb::FileSystem& fs, const hb::ProgramFolders& folders,
                    hb::Inventory& inventory, const std::string& title) {
  hb::QuietFrontend quiet;
  hb::BuildInventory(fs, folders, inventory, quiet);
  std::optional<std::size_t> line;
  for (std::size_t i = 0; i < inventory.ListRows().size(); ++i) {
    // ListRows maps a list line to its table row; the removal is given the line, not the row. With
    // duplicate titles the last one wins.
    if (inventory.AircraftTable()[inventory.ListRows()[i]].Title == title) {
      line = i;
    }
  }
  if (!line) {
    Fail(who, title + " is not listed");
  }
  ConfirmingFrontend yes;
  hb::RemovalOutcome outcome = hb::RemovalOutcome::kFailed;
  const double took =
      Seconds([&] { outcome = hb::RemoveSelectedAircraft(fs, folders, inventory, line, yes); });
  if (outcome != hb::RemovalOutcome::kCompleted) {
    Fail(who, "the removal did not complete");
  }
  return took;
}

}  // namespace bench
