// SpaceFreedByLine gives every line the figure its own whole plan gives, and that figure is what
// the removal then takes off the disk.
#include "removal/variant_sizes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hangar_generator.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

// A generated hangar (`variants` a folder: with one, each removal takes its folder, and the
// borrowed panels stay behind) beside the Jet, which names every kind of part.
void WriteHangar(RemovalFixture& f, int variants) {
  hangar::HangarShape shape;
  shape.out = f.folders.SimFolder;
  shape.folders = 15;
  shape.variantsPerFolder = variants;
  shape.gauges = 20;
  f.Write(kJet);
  hangar::GenerateHangar(shape);
  f.Build();
}

// A lender whose panel three aircraft borrow, spelt three ways (one through a link to its
// folder), and an aircraft folder nested in it: what stays is found by what the folders are.
void WriteLenderHangar(RemovalFixture& f) {
  f.Write({{"Aircraft/Lender/aircraft.cfg", "[fltsim.0]\r\ntitle=Lender\r\npanel=\r\n"},
           {"Aircraft/Lender/panel/panel.cfg", "gauge00=g!asi\r\n"},
           {"Aircraft/Lender/readme.txt", "r"},
           {"Aircraft/Lender/Trainer/aircraft.cfg", "[fltsim.0]\r\ntitle=Trainer\r\n"},
           {"Gauges/g.gau", "g"}});
  const char* aliases[] = {"lender\\.\\panel", "..\\Aircraft\\LENDER\\panel", "Linked\\panel"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Rep" + std::to_string(i);
    f.Write({{"Aircraft/" + name + "/aircraft.cfg", "[fltsim.0]\r\ntitle=" + name + "\r\n"},
             {"Aircraft/" + name + "/panel/panel.cfg",
              std::string("[fltsim]\r\nalias=") + aliases[i] + "\r\n"}});
  }
  TryLink(f.Sim("Aircraft/Lender"), f.Sim("Aircraft/Linked"), true);
  f.Build();
}

TEST(VariantSizesTest, EachLineHasTheFigureOfItsWholePlan) {
  for (const int variants : {0, 1, 3}) {
    SCOPED_TRACE(variants);
    RemovalFixture f;
    if (variants == 0) {
      WriteLenderHangar(f);
    } else {
      WriteHangar(f, variants);
    }
    const std::vector<FreedSpace> sizes = SpaceFreedByLine(*f.native, f.folders, f.inventory);
    ASSERT_EQ(sizes.size(), f.inventory.ListRows().size());
    for (std::size_t line = 0; line < sizes.size(); ++line) {
      SCOPED_TRACE(f.inventory.ListedTitle(line));
      const FreedSpace whole =
          SpaceFreed(*f.native, PlanRemoval(*f.native, f.folders, f.inventory, line));
      EXPECT_EQ(sizes[line].bytes, whole.bytes);
      EXPECT_EQ(sizes[line].files, whole.files);
      EXPECT_GT(sizes[line].files, 0U);
    }
  }
}

TEST(VariantSizesTest, TheFigureIsWhatTheRemovalTakesOffTheDisk) {
  struct Case {
    int variants;
    const char* title;
  };
  for (const Case& c :
       {Case{1, "Plane 00006 variant 0"}, Case{1, "Plane 00005 variant 0"},
        Case{3, "Plane 00003 variant 2"}, Case{3, "Plane 00004 variant 0"}, Case{3, "Jet"}}) {
    SCOPED_TRACE(c.title);
    SCOPED_TRACE(c.variants);
    RemovalFixture f;
    WriteHangar(f, c.variants);
    f.Select(c.title);
    const FreedSpace freed = SpaceFreedByLine(
        *f.native, f.folders, f.inventory)[static_cast<std::size_t>(f.frontend.selected)];
    const Tree before = f.SimFiles();
    std::map<std::string, std::uint64_t> allocated;
    for (const auto& entry : before) {
      allocated[entry.first] = f.native->AllocatedSize(f.Sim(entry.first));
    }
    ASSERT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    const Tree after = f.SimFiles();
    FreedSpace gone;
    for (const auto& entry : before) {
      if (!after.contains(entry.first)) {
        ++gone.files;
        gone.bytes += allocated[entry.first];
      }
    }
    EXPECT_EQ(freed.files, gone.files);
    EXPECT_EQ(freed.bytes, gone.bytes);
  }
}

}  // namespace
}  // namespace hb::test
