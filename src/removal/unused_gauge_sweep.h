// SweepUnusedGauges: moves every gauge file of the Gauges folder that no panel names into
// Unused Gauges, each copied before it is deleted, and only while every panel could be read;
// and OfferUnusedGaugeSweep, the question after every rebuild of the inventory that leads to it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/message_detail.h"
#include "app/program_folders.h"
#include "inventory/gauge_use_index.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "removal/sweep_result.h"

namespace hb {

// The question's wording ("will going to be", "files?.") is the program's own: keep it as it is.
inline constexpr const char* kAskSweep =
    "Do you want to remove the unused gauges files?. (NOTE: The unused gauges files that were "
    "removed will going to be saved in the UNUSED GAUGES folder.)";
inline constexpr const char* kSweepStatus = "Searching and Removing Unused Gauges Files";
// The refusal for panel.cfg files and folders that could not be read; SweepRefusedText names
// the kinds that were not.
inline constexpr const char* kSweepRefused =
    "The unused gauges were not moved: some panel.cfg files or folders could not be read, so any "
    "gauge may still be in use.";
// "Unused gauges moved to the Unused Gauges folder: 3.", the moved files behind "Show Details...".
inline constexpr const char* kSweptPrefix = "Unused gauges moved to the Unused Gauges folder: ";
inline constexpr const char* kSweepRenamed =
    "Some unused gauges were saved under another name: the Unused Gauges folder already holds a "
    "different file of the same name.";

// Thrown by ListUnusedGauges while the build could not read everything.
class GaugeUseUnknown : public std::runtime_error {
 public:
  GaugeUseUnknown(const std::string& text, MessageDetail detail)
      : std::runtime_error(text), detail_(std::move(detail)) {}
  const MessageDetail& detail() const { return detail_; }

 private:
  MessageDetail detail_;
};

// "path: reason" for every entry the build could not read; empty when it read everything.
MessageDetail UnreadableDetail(const Inventory& inventory);

// The index of every panel's gauge list, built once per sweep.
GaugeUseIndex IndexGaugeLists(const Inventory& inventory);

// The files the sweep would move, in listing order, without moving anything. Throws
// GaugeUseUnknown while inventory.Unreadable() is not empty.
std::vector<std::string> ListUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                                          const Inventory& inventory);

// Moves nothing, and warns why, while inventory.Unreadable() is not empty or another copy of
// the program is changing files. Otherwise, as a changing command, clears stale temporary
// files from Gauges and Unused Gauges, then moves each unused gauge; a gauge whose name holds
// other bytes in Unused Gauges is saved as "name (2).gau" and so on, and one whose bytes are
// there already is only deleted. Says which gauges took another name. A lock file that cannot
// be opened is reported as for every changing command, and nothing is moved.
SweepResult SweepUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                              const Inventory& inventory, Frontend& frontend);

// The second step of the progress window BuildInventory left open: asks the unused-gauge
// question, sweeps on Yes, then closes the window. Runs right after every rebuild the user
// sees, so the question always follows the list it is about.
SweepResult OfferUnusedGaugeSweep(FileSystem& fs, const ProgramFolders& folders,
                                  const Inventory& inventory, Frontend& frontend);

}  // namespace hb
