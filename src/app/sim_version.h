// The simulator versions as one table: the code the settings file stores, the settings window's
// option control for it and its caption, and the executable the version's main folder holds.
// Both settings windows and the form description go through this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hb {

struct SimVersionRow {
  std::uint8_t code;            // ProgramFolders::SimVersion, the settings file's second line
  std::string_view option;      // the option control of the settings window
  std::string_view caption;     // shown beside it
  std::string_view executable;  // in the main folder: a check of the chosen folder could look
                                // for it; NEXT STEP tests only that a folder was given
};

// In the order of the options; the first is checked when the settings window opens.
inline constexpr std::array<SimVersionRow, 4> kSimVersions = {{
    {1, "fs98Option", "Microsoft Flight Simulator 98", "FS98.exe"},
    {2, "fs2000Option", "Microsoft Flight Simulator 2000", "FS2000.exe"},
    {3, "fs2002Option", "Microsoft Flight Simulator 2002", "FS2002.exe"},
    {4, "cfs2Option", "Microsoft Combat Flight Simulator 2", "CFS2.exe"},
}};

constexpr bool CodesCountFromOne() {
  for (std::size_t i = 0; i < kSimVersions.size(); ++i) {
    if (kSimVersions[i].code != i + 1) {
      return false;
    }
  }
  return true;
}
static_assert(CodesCountFromOne(), "kSimVersions holds the codes 1, 2, ... in order");

// The version a settings window stands at until an option is clicked.
inline constexpr std::uint8_t kFirstSimVersion = kSimVersions.front().code;

}  // namespace hb
