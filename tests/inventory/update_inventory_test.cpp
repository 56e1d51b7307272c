// An inventory brought up to date by reading again only the branches that changed is the one a
// full build makes, on generated hangars: after the changes a removal makes (a whole folder,
// one variant of several, gauges), with a folder changed by someone else meanwhile, and again
// after a second change, which reads the branches the first update left. Where a branch taken
// over would read differently (a borrower stops borrowing its lender's panel, a link), the
// update builds the whole inventory instead.
#include "inventory/update_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/working_folders.h"
#include "hangar_generator.h"
#include "inventory_fixture.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// `fixture`: the temporary folder, whose entries alone keep their stamps while other tests run.
void ExpectSameInventory(const Inventory& updated, const Inventory& built,
                         const std::string& fixture) {
  EXPECT_EQ(updated.AircraftTable(), built.AircraftTable());
  EXPECT_EQ(updated.PanelTable(), built.PanelTable());
  EXPECT_EQ(updated.ListRows(), built.ListRows());
  EXPECT_EQ(updated.BorrowedPanels(), built.BorrowedPanels());
  EXPECT_EQ(updated.BorrowedSounds(), built.BorrowedSounds());
  const auto pairs = [](const std::vector<Borrowing>& borrowings) {
    std::vector<std::string> out;
    for (const Borrowing& b : borrowings) {
      out.push_back(b.folder + " <- " + b.borrower);
    }
    return out;
  };
  EXPECT_EQ(pairs(updated.PanelBorrowings()), pairs(built.PanelBorrowings()));
  EXPECT_EQ(pairs(updated.SoundBorrowings()), pairs(built.SoundBorrowings()));
  std::vector<std::string> unreadUpdated;
  std::vector<std::string> unreadBuilt;
  for (const UnreadEntry& entry : updated.Unreadable()) {
    unreadUpdated.push_back(entry.path + ": " + entry.reason);
  }
  for (const UnreadEntry& entry : built.Unreadable()) {
    unreadBuilt.push_back(entry.path + ": " + entry.reason);
  }
  EXPECT_EQ(unreadUpdated, unreadBuilt);
  // What the next update starts from.
  EXPECT_EQ(updated.Branches(), built.Branches());
  ASSERT_EQ(updated.Sources().size(), built.Sources().size());
  for (std::size_t i = 0; i < built.Sources().size(); ++i) {
    const SeenEntries::Entry a = updated.Sources()[i];
    const SeenEntries::Entry b = built.Sources()[i];
    EXPECT_EQ(a.path, b.path);
    EXPECT_TRUE(a.stamp == b.stamp || a.path.rfind(fixture, 0) != 0) << a.path;
    EXPECT_EQ(a.listed, b.listed) << a.path;
    EXPECT_EQ(a.listing, b.listing) << a.path;
  }
}

struct Case {
  const char* label;
  // Changes the hangar and returns the folders the change names as its own.
  std::function<std::vector<std::string>(InventoryFixture&)> change;
  bool partial;              // whether the update reads only some branches
  bool partialAgain = true;  // and the second
};

std::string Plane(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "Plane_%05d", i);
  return name;
}

TEST(UpdateInventoryTest, GivesWhatAFullBuildGives) {
  const auto aircraft = [](InventoryFixture& f, int i) { return f.Sim("Aircraft/" + Plane(i)); };
  const Case cases[] = {
      {"nothing changed", [](InventoryFixture&) { return std::vector<std::string>{}; }, true},
      {"a whole aircraft folder removed",
       [&](InventoryFixture& f) {
         fs::remove_all(aircraft(f, 10));
         return std::vector<std::string>{aircraft(f, 10)};
       },
       true},
      {"the lender of the next aircraft's panel removed",
       [&](InventoryFixture& f) {
         fs::remove_all(aircraft(f, 12));
         return std::vector<std::string>{aircraft(f, 12)};
       },
       true},
      {"one variant of three removed, its texture with it",
       [&](InventoryFixture& f) {
         f.Write({{"Aircraft/" + Plane(20) + "/aircraft.cfg",
                   "[fltsim.0]\r\ntitle=Plane 00020 variant 0\r\ntexture=0\r\n"
                   "[fltsim.1]\r\ntitle=Plane 00020 variant 2\r\ntexture=2\r\n"}});
         fs::remove_all(aircraft(f, 20) + "/texture.1");
         return std::vector<std::string>{aircraft(f, 20)};
       },
       true},
      {"gauges removed with a variant",
       [&](InventoryFixture& f) {
         const fs::path gauges = f.Sim("Gauges");
         fs::remove(fs::directory_iterator(gauges)->path());
         fs::remove_all(aircraft(f, 21) + "/texture.2");
         return std::vector<std::string>{aircraft(f, 21), gauges.string()};
       },
       true},
      {"a removal, and folders changed by someone else meanwhile",
       [&](InventoryFixture& f) {
         fs::remove_all(aircraft(f, 3));
         f.Write({
             {"Aircraft/" + Plane(30) + "/aircraft.cfg", "[fltsim.0]\r\ntitle=Changed\r\n"},
             {"Aircraft/" + Plane(31) + "/texture.9/panel.cfg", "gauge00=hbg_00001!a\r\n"},
             {"Aircraft/Zulu/aircraft.cfg", "[fltsim.0]\r\ntitle=New\r\n"},
         });
         return std::vector<std::string>{aircraft(f, 3)};
       },
       true},
      // The borrower comes first and reads the lender's panel, so the lender's own folder
      // was passed over: once the borrower stops, the lender's panel is read where it lies.
      {"a borrower before its lender stops borrowing",
       [&](InventoryFixture& f) {
         f.Write({{"Aircraft/" + Plane(2) + "/panel/panel.cfg", "gauge00=hbg_00002!b\r\n"}});
         return std::vector<std::string>{aircraft(f, 2)};
       },
       false},
      {"the Aircraft folder itself named",
       [](InventoryFixture& f) { return std::vector<std::string>{f.folders.AircraftFolder}; },
       false},
#ifndef _WIN32
      {"a link to another aircraft's folder",
       [&](InventoryFixture& f) {
         fs::create_directory_symlink(aircraft(f, 8), aircraft(f, 7) + "/other");
         return std::vector<std::string>{};
       },
       false, false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f("App");
    CreateWorkingFolders(*f.native, f.folders);
    hangar::HangarShape shape;
    shape.out = f.folders.SimFolder;
    shape.folders = 40;
    shape.variantsPerFolder = 3;
    shape.gauges = 50;
    shape.seed = 3;
    hangar::GenerateHangar(shape);
    // Plane_00002 reads Plane_00003's panel before the walk gets there.
    f.Write({{"Aircraft/" + Plane(2) + "/panel/panel.cfg",
              "[fltsim]\r\nalias=" + Plane(3) + "\\panel\r\n"}});
    f.inventory.KeepSources(true);
    f.Build();

    const std::vector<std::string> touched = c.change(f);
    RecordingFrontend updating;
    EXPECT_EQ(UpdateInventory(*f.native, f.folders, f.inventory, updating, touched), c.partial);
    Inventory built;
    built.KeepSources(true);
    RecordingFrontend building;
    BuildInventory(*f.native, f.folders, built, building);
    ExpectSameInventory(f.inventory, built, f.tmp.path());
    EXPECT_EQ(updating.list, building.list);

    // A second change, seen only by its stamps, read from what the first update left.
    f.Write({{"Aircraft/" + Plane(35) + "/aircraft.cfg", "[fltsim.0]\r\ntitle=Again\r\n"}});
    EXPECT_EQ(UpdateInventory(*f.native, f.folders, f.inventory, updating, {}), c.partialAgain);
    built = Inventory();
    built.KeepSources(true);
    BuildInventory(*f.native, f.folders, built, building);
    ExpectSameInventory(f.inventory, built, f.tmp.path());
  }
}

}  // namespace
}  // namespace hb::test
