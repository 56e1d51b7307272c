// WriteDemoHangar: a small invented simulator folder that shows every kind of aircraft folder
// the program meets: liveries sharing a model and panel, a variant with its own texture and
// sound folders, a panel borrowed through alias=, an aircraft two levels deep, used, shared and
// unused gauges, and one aircraft.cfg with LF-only line ends.
#pragma once

#include <string>
#include <vector>

namespace demo {

// The titles of every variant, in the order the walk lists them.
std::vector<std::string> DemoTitles();

// Writes the demo under `simFolder` (created when missing). Throws std::runtime_error when a
// file cannot be written.
void WriteDemoHangar(const std::string& simFolder);

}  // namespace demo
