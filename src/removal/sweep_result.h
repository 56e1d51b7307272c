// SweepResult: what the unused-gauge sweep did, for the windows' messages and hbroom's lines.
#pragma once

#include <string>
#include <vector>

#include "app/message_detail.h"
#include "app/skipped_operation.h"

namespace hb {

// A gauge the sweep saved under another name: Unused Gauges held a different file of its name.
struct RenamedGauge {
  std::string name;     // in Gauges
  std::string savedAs;  // in Unused Gauges
};

// What the unused-gauge sweep did.
struct SweepResult {
  std::vector<std::string> moved;     // file names moved into Unused Gauges
  std::vector<RenamedGauge> renamed;  // those of them saved under another name
  SkipLog skipped;                    // copies and deletions that failed
  // One line per entry the build could not read; when not empty, nothing was moved.
  MessageDetail unreadable;
  // The lock could not be taken (another copy was changing files, or the lock file could not be
  // opened), or a working folder was refused: nothing was moved.
  bool busy = false;

  // The sweep declined to move anything, and said why.
  bool Refused() const { return !unreadable.empty() || busy; }
};

}  // namespace hb
