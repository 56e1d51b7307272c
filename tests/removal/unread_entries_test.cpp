// What is said of the entries a build could not read: the notice counts them, the sweep's
// refusal names their kinds.
#include "removal/unread_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "removal/unused_gauge_sweep.h"

namespace hb {
namespace {

// Runs each list of unreadable paths through the three texts made from it. The cases show that a
// lone panel.cfg or panel folder keeps the standard refusal, and that Aircraft.CFG is recognised
// whatever its letter case.
TEST(UnreadEntriesTest, TheRefusalNamesTheKindsAndTheNoticeCounts) {
  struct Case {
    const char* label;
    std::vector<std::string> paths;
    std::string refusal;  // empty: kSweepRefused
    std::string noticeStart;
  };
  // The wording follows what is in the list: one file gives "1 file", one folder "1 file or
  // folder", and two files with a folder "3 files or folders".
  const std::vector<Case> cases = {
      {"a panel.cfg", {"/s/Aircraft/z/panel/panel.cfg"}, "", "1 file could not be read: "},
      {"a folder", {"/s/Aircraft/z/panel"}, "", "1 file or folder could not be read: "},
      {"an aircraft.cfg",
       {"/s/Aircraft/A/Aircraft.CFG"},
       "The unused gauges were not moved: some aircraft.cfg files could not be read, so any gauge "
       "may still be in use.",
       "1 file could not be read: "},
      {"every kind",
       {"/s/Aircraft/A/aircraft.cfg", "/s/Aircraft/B/sound/sound.cfg", "/s/Aircraft/C"},
       "The unused gauges were not moved: some aircraft.cfg files, sound.cfg files and panel.cfg "
       "files or folders could not be read, so any gauge may still be in use.",
       "3 files or folders could not be read: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Inventory inventory;
    for (const std::string& path : c.paths) {
      inventory.AddUnreadable(path, "Input/output error");
    }
    EXPECT_EQ(SweepRefusedText(inventory), c.refusal.empty() ? kSweepRefused : c.refusal);
    // Just the start is compared, because the notice goes on after the colon.
    EXPECT_EQ(UnreadNotice(inventory).rfind(c.noticeStart, 0), 0U) << UnreadNotice(inventory);
    // The detail has one line for each path, so no entry is merged or dropped.
    EXPECT_EQ(UnreadableDetail(inventory).lines.size(), c.paths.size());
  }
  // With nothing unreadable the notice is empty.
  EXPECT_EQ(UnreadNotice(Inventory()), "");
}

}  // namespace
}  // namespace hb
