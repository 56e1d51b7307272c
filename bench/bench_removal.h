// What the removal benchmarks share: a frontend that confirms the removal, a stopwatch, file
// writing, running a program, and the removal of one listed title as a timed run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "app/quiet_frontend.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace bench {

// Says Yes to the removal's confirmation and No to every other question.
class ConfirmingFrontend : public hb::QuietFrontend {
 public:
  bool ShowMessage(hb::MessageKind kind, const std::string& text,
                   const hb::MessageDetail&) override;
};

double Seconds(const std::function<void()>& work);

// Throws, with `why` on stderr first after the name of the benchmark `who`.
[[noreturn]] void Fail(const std::string& who, const std::string& why);

void WriteFile(const std::string& path, const std::string& bytes);

// Runs `args` (args[0] found on PATH) and waits; throws unless it exits 0.
void RunProgram(const std::string& who, std::vector<std::string> args);

// Builds `inventory`, then removes the variant titled `title`, the confirmation answered Yes
// and the gauge question No; returns the seconds the removal alone took. Throws unless it
// completed.
double TimedRemoval(const std::string& who, hb::FileSystem& fs, const hb::ProgramFolders& folders,
                    hb::Inventory& inventory, const std::string& title);

}  // namespace bench
