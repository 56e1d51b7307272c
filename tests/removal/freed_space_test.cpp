// SpaceFreed counts what the removal then really deletes, gauges aside, as the disk counts it;
// FreedSpaceText says it in the units a person reads.
#include "removal/freed_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "removal/removal_plan.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

TEST(FreedSpaceTest, CountsTheFilesTheRemovalDeletes) {
  struct Case {
    const char* label;
    const char* title;
  };
  for (const Case& c : {Case{"the last variant: its folder goes", "Jet"},
                        Case{"another variant stays: aircraft.cfg is rewritten", "Cub Red"}}) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.Build();
    f.Select(c.title);
    // The figure is taken while the hangar is still whole, from the same selection that Remove
    // acts on below, so a prediction is compared with the real outcome.
    const FreedSpace freed =
        SpaceFreed(*f.native, PlanRemoval(*f.native, f.folders, f.inventory,
                                          static_cast<std::size_t>(f.frontend.selected)));
    const Tree before = f.SimFiles();
    std::map<std::string, std::uint64_t> allocatedBefore;
    for (const auto& entry : before) {
      // Allocated sizes must be read before Remove, since a deleted file can no longer be asked
      // for its size.
      allocatedBefore[entry.first] = f.native->AllocatedSize(f.Sim(entry.first));
    }
    f.Remove({true, true});
    const Tree after = f.SimFiles();
    std::size_t gone = 0;
    std::uint64_t allocated = 0;
    // Files are matched by path alone, so an aircraft.cfg that is rewritten but stays counts as
    // kept, even if its size changed.
    for (const auto& entry : before) {
      // The gauge question decides the gauges after the confirmation has shown the figure.
      if (after.contains(entry.first) || entry.first.starts_with("Gauges/")) {
        continue;
      }
      ++gone;
      allocated += allocatedBefore[entry.first];
    }
    EXPECT_EQ(freed.files, gone);
    EXPECT_EQ(freed.bytes, allocated);
    // Without these two checks, a removal that deleted nothing would match a figure of zero and
    // pass.
    EXPECT_GT(freed.files, 1U);
    EXPECT_GT(freed.bytes, 0U);
  }
}

TEST(FreedSpaceTest, TextInUnitsOfTwoToTheTen) {
  // The unit is chosen before rounding: 1023 * 1024 + 1000 is 1048552, just under 1048576, so it
  // stays in KB and 1023.98 rounds to 1024.0. GB is the largest unit, so 5 * 2^40 bytes reads as
  // 5120.0 GB.
  const std::pair<FreedSpace, const char*> cases[] = {
      {{0, 0}, "Removing frees 0 bytes (0 files)"},
      {{512, 1}, "Removing frees 512 bytes (1 file)"},
      {{1536, 2}, "Removing frees 1.5 KB (2 files)"},
      {{45298483, 212}, "Removing frees 43.2 MB (212 files)"},
      {{1023 * 1024 + 1000, 3}, "Removing frees 1024.0 KB (3 files)"},
      {{std::uint64_t{5} << 40, 9}, "Removing frees 5120.0 GB (9 files)"},
  };
  for (const auto& [freed, text] : cases) {
    EXPECT_EQ(FreedSpaceText(freed), text);
  }
}

}  // namespace
}  // namespace hb::test
