// An inventory that keeps its sources tells by status queries alone whether a build now would
// read the same: each kind of change a build would see, and none, on one small hangar whose
// panel borrows from a folder that is not there yet and whose variant names a missing sound.
#include "inventory/inventory_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "inventory_fixture.h"

namespace hb::test {
namespace {

TEST(InventorySourcesTest, AnyChangeABuildWouldSeeIsSeen) {
  struct Case {
    const char* label;
    std::function<void(InventoryFixture&)> change;
    bool unchanged;
  };
  const Case cases[] = {
      {"nothing", [](InventoryFixture&) {}, true},
      // What a removal writes beside aircraft.cfg before it checks its plan.
      {"a replacement of aircraft.cfg prepared",
       [](InventoryFixture& f) {
         f.native->WriteReplacement(f.Sim("Aircraft/B/aircraft.cfg"), "[fltsim.0]\r\n");
       },
       true},
      {"aircraft.cfg rewritten, same size",
       [](InventoryFixture& f) {
         f.Write({{"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=C\r\nsound=Loud\r\n"}});
       },
       false},
      {"an aircraft folder added",
       [](InventoryFixture& f) {
         f.Write({{"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\n"}});
       },
       false},
      {"panel.cfg deleted",
       [](InventoryFixture& f) { std::filesystem::remove(f.Sim("Aircraft/A/panel/panel.cfg")); },
       false},
      {"the lender the alias names appears outside the Aircraft folder",
       [](InventoryFixture& f) {
         f.Write({{"Lender/panel/panel.cfg", "gauge00=l!a\r\n"}});
       },
       false},
      {"the sound folder appears, in another letter case",
       [](InventoryFixture& f) {
         f.Write({{"Aircraft/B/SOUND.LOUD/sound.cfg", "\r\n"}});
       },
       false},
      {"a panel folder hidden",
       [](InventoryFixture& f) { f.native->SetAttributes(f.Sim("Aircraft/B/panel"), kAttrHidden); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f;
    f.Write({
        {"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
        {"Aircraft/A/panel/panel.cfg", "[fltsim]\r\nalias=Lender\\panel\r\n"},
        {"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\nsound=Loud\r\n"},
        {"Aircraft/B/panel/panel.cfg", "gauge00=g!a\r\n"},
    });
    f.inventory.KeepSources(true);
    f.Build();
    ASSERT_FALSE(f.inventory.Sources().empty());
    c.change(f);
    EXPECT_EQ(SeenUnchanged(*f.native, f.inventory.Sources()), c.unchanged);
  }
}

}  // namespace
}  // namespace hb::test
