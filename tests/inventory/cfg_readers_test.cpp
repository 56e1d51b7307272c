// The readers on real files: the line-ending repair, and the panel table with its aliases.
#include <gtest/gtest.h>

#include <filesystem>

#include "inventory/inventory.h"
#include "inventory_fixture.h"
#include "platform/byte_text.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

TEST(AircraftCfgReaderTest, LineEndRepair) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string onDisk;  // the file after the build
    Lines titles;
  };
  const std::vector<Case> cases = {
      {"CR LF throughout is never rewritten",
       "[fltsim.0]\r\ntitle=A\r\n",
       "[fltsim.0]\r\ntitle=A\r\n",
       {"A"}},
      {"CR alone is a line end too", "[fltsim.0]\rtitle=A\r", "[fltsim.0]\rtitle=A\r", {"A"}},
      {"LF only: every LF becomes CR LF",
       "[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\n",
       "[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n",
       {"A", "B"}},
      {"mixed: the joined text, empty top lines gone",
       "\r\n\r\n[fltsim.0]\r\ntitle=A\nsim=x\r\n",
       "[fltsim.0]\r\ntitle=A\r\nsim=x",
       {"A"}},
      {"empty file", "", "", {}},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.Write({{"Aircraft/X/aircraft.cfg", c.bytes}});
    f.Build();
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), c.onDisk) << c.label;
    EXPECT_EQ(f.frontend.list, c.titles) << c.label;
  }
}

TEST(AircraftCfgReaderTest, ReadOnlyFileThatNeedsRepairIsLeftAndGivesNoRows) {
  InventoryFixture f;
  const std::string bytes = "[fltsim.0]\ntitle=A\n";
  f.Write(
      {{"Aircraft/X/aircraft.cfg", bytes}, {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=Y"}});
  f.native->SetAttributes(f.Sim("Aircraft/X/aircraft.cfg"), kAttrReadOnly);
  f.Build();
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), bytes);
  EXPECT_EQ(f.frontend.list, (Lines{"Y"}));
  EXPECT_EQ(ReadTree(f.Sim("Aircraft/X")).size(), 1u) << "no temporary file left behind";
}

struct PanelRow {
  std::string folder;  // below the simulator folder
  std::string gauges;
  bool alias;
  bool operator==(const PanelRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanelRow& r) {
  return out << "{" << r.folder << ", " << r.gauges << ", " << r.alias << "}";
}

std::vector<PanelRow> PanelRows(const InventoryFixture& f) {
  std::vector<PanelRow> rows;
  for (const PanelEntry& e : f.inventory.PanelTable()) {
    rows.push_back({f.Rel(e.PanelFolder), e.GaugeList, e.UsesAlias});
  }
  return rows;
}

Lines Borrowed(const InventoryFixture& f) {
  Lines out;
  // Borrowed folders are lower-cased, the simulator folder part included.
  const std::string sim = ToLower(f.folders.SimFolder) + kSep;
  for (const std::string& folder : f.inventory.BorrowedPanels()) {
    EXPECT_EQ(folder.rfind(sim, 0), 0u) << folder;
    out.push_back(f.Rel(f.folders.SimFolder + kSep + folder.substr(sim.size())));
  }
  return out;
}

const std::string kOwn = "gauge00=own!x";
const std::string kOwnList = "own!\r\n-end of list-";
const std::string kC172 = "gauge00=Cessna!Attitude, 10, 20\r\ngauge01=MyRadio,320,10";
const std::string kC172List = "Cessna!\r\nMyRadio,\r\n-end of list-";

TEST(PanelCfgReaderTest, Aliases) {
  struct Case {
    const char* label;
    TreeFiles tree;
    std::vector<PanelRow> rows;
    Lines borrowed;
  };
  const std::vector<Case> cases = {
      {"alias in capitals with a trailing separator, folder read later under its own case",
       {{"Aircraft/B/panel/panel.cfg", "[fltsim]\r\nalias=C172\\Panel\\ \r\n" + kOwn},
        {"Aircraft/C172/Panel/panel.cfg", kC172}},
       {{"Aircraft/B/panel", "", true}, {"Aircraft/c172/panel", kC172List, false}},
       {"aircraft/c172/panel"}},
      {"blanks before the = still count",
       {{"Aircraft/B/panel/panel.cfg", "alias \t= c172\\panel"},
        {"Aircraft/C172/panel/panel.cfg", kC172}},
       {{"Aircraft/B/panel", "", true}, {"Aircraft/c172/panel", kC172List, false}},
       {"aircraft/c172/panel"}},
      {"alias on a comment line counts",
       {{"Aircraft/B/panel/panel.cfg", "// alias=c172\\panel\r\n" + kOwn},
        {"Aircraft/C172/panel/panel.cfg", kC172}},
       {{"Aircraft/B/panel", "", true}, {"Aircraft/c172/panel", kC172List, false}},
       {"aircraft/c172/panel"}},
      {"empty, blank and separator-only values",
       {{"Aircraft/A/panel/panel.cfg", "alias=\r\n" + kOwn},
        {"Aircraft/B/panel/panel.cfg", "alias=   \r\n" + kOwn},
        {"Aircraft/C/panel/panel.cfg", "alias=\\/\\\r\n" + kOwn}},
       {{"Aircraft/A/panel", kOwnList, true},
        {"Aircraft/B/panel", kOwnList, true},
        {"Aircraft/C/panel", kOwnList, true}},
       {}},
      {"every candidate misses",
       {{"Aircraft/A/panel/panel.cfg", "alias=nowhere\\panel\r\n" + kOwn}},
       {{"Aircraft/A/panel", kOwnList, true}},
       {}},
      {"a panel naming itself",
       {{"Aircraft/A/panel/panel.cfg", "alias=A\\panel\r\n" + kOwn}},
       {{"Aircraft/A/panel", kOwnList, true}},
       {"aircraft/a/panel"}},
      {"two panels naming each other",
       {{"Aircraft/A/panel/panel.cfg", "alias=b\\panel\r\n" + kOwn},
        {"Aircraft/B/panel/panel.cfg", "alias=a\\panel\r\ngauge00=bee!x"}},
       {{"Aircraft/A/panel", "", true}, {"Aircraft/b/panel", "bee!\r\n-end of list-", true}},
       {"aircraft/b/panel", "aircraft/a/panel"}},
      {"a chain gives consecutive rows",
       {{"Aircraft/A/panel/panel.cfg", "alias=z1\\panel"},
        {"Aircraft/Z1/panel/panel.cfg", "alias=z2\\panel"},
        {"Aircraft/Z2/panel/panel.cfg", kC172}},
       {{"Aircraft/A/panel", "", true},
        {"Aircraft/z1/panel", "", true},
        {"Aircraft/z2/panel", kC172List, false}},
       {"aircraft/z1/panel", "aircraft/z2/panel"}},
      {"already read: recorded as borrowed, own gauges listed",
       {{"Aircraft/A/panel/panel.cfg", kC172},
        {"Aircraft/B/panel/panel.cfg", "alias=a\\panel\r\n" + kOwn}},
       {{"Aircraft/A/panel", kC172List, false}, {"Aircraft/B/panel", kOwnList, true}},
       {"aircraft/a/panel"}},
      {"second candidate: below the simulator folder",
       {{"Aircraft/A/panel/panel.cfg", "alias=Shared\\Panels\\Twin"},
        {"Shared/Panels/Twin/panel.cfg", kC172}},
       {{"Aircraft/A/panel", "", true}, {"shared/panels/twin", kC172List, false}},
       {"shared/panels/twin"}},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.Write(c.tree);
    f.Build();
    EXPECT_EQ(PanelRows(f), c.rows) << c.label;
    EXPECT_EQ(Borrowed(f), c.borrowed) << c.label;
  }
}

TEST(PanelCfgReaderTest, RepairAndItsFailure) {
  InventoryFixture f;
  f.Write({{"Aircraft/A/panel/panel.cfg", "[Window00]\ngauge00=a!x\n"},
           {"Aircraft/B/panel/panel.cfg", "[Window00]\ngauge00=b!x\n"},
           {"Aircraft/C/panel/panel.cfg", "[Window00]\rgauge00=c!x\r"}});
  f.native->SetAttributes(f.Sim("Aircraft/B/panel/panel.cfg"), kAttrReadOnly);
  f.Build();
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/A/panel/panel.cfg")), "[Window00]\r\ngauge00=a!x\r\n");
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/B/panel/panel.cfg")), "[Window00]\ngauge00=b!x\n");
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/C/panel/panel.cfg")), "[Window00]\rgauge00=c!x\r");
  // The read-only panel keeps its row and gauges, or the sweep would take them.
  const std::vector<PanelRow> expected = {{"Aircraft/A/panel", "a!\r\n-end of list-", false},
                                          {"Aircraft/B/panel", "b!\r\n-end of list-", false},
                                          {"Aircraft/C/panel", "c!\r\n-end of list-", false}};
  EXPECT_EQ(PanelRows(f), expected);
}

TEST(PanelCfgReaderTest, BorrowedPanelThatCannotBeReadEndsTheCallQuietly) {
  InventoryFixture f;
  f.Write({{"Aircraft/A/panel/panel.cfg", "alias=z\\panel\r\n" + kOwn},
           {"Aircraft/Z/panel/panel.cfg", kC172}});
  FailingFileSystem failing(*f.native);
  failing.FailPath(FsOp::kRead, f.Sim("Aircraft/z/panel/panel.cfg"));
  failing.FailPath(FsOp::kRead, f.Sim("Aircraft/Z/panel/panel.cfg"));
  f.Build(failing);
  const std::vector<PanelRow> expected = {{"Aircraft/A/panel", "", true}};
  EXPECT_EQ(PanelRows(f), expected);
  EXPECT_EQ(Borrowed(f), (Lines{"aircraft/z/panel"}));
}

}  // namespace
}  // namespace hb::test
