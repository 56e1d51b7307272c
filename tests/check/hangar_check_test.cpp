// CheckHangar on what it cannot read: each such entry is a finding of its own, nothing that
// depends on it is guessed, and the check changes nothing either way.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/quiet_frontend.h"
#include "check/hangar_check.h"
#include "inventory/build_inventory.h"
#include "support/failing_file_system.h"
#include "support/hangar_fixture.h"

namespace hb::test {
namespace {

std::vector<std::string> Texts(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& finding : findings) {
    out.push_back(finding.text);
  }
  return out;
}

TEST(HangarCheckTest, WhatCannotBeReadIsAFindingAndNothingBehindItIsGuessed) {
  struct Case {
    const char* label;
    FsOp op;
    std::string path;  // below the simulator folder
    // Told when the entry can be read, and not when it cannot.
    std::string hidden;
  };
  const std::vector<Case> cases = {
      {"an aircraft folder's listing", FsOp::kList, "Aircraft/Cub", "model=gone names"},
      {"the Gauges listing", FsOp::kList, "Gauges", "the gauge lost"},
      {"a panel.cfg with an alias", FsOp::kRead, "Aircraft/Cub/panel.alias/panel.cfg",
       "leads to no panel.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HangarFixture hangar;
    hangar.Write(
        {{"Gauges/", ""},
         {"Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\nmodel=gone\r\npanel=alias\r\n"},
         {"Aircraft/Cub/texture/t.bmp", "t"},
         {"Aircraft/Cub/panel/panel.cfg", "gauge00=lost!x\r\n"},
         {"Aircraft/Cub/panel.alias/panel.cfg", "[fltsim]\r\nalias=nowhere\r\n"}});
    QuietFrontend quiet;
    Inventory inventory;
    BuildInventory(*hangar.native, hangar.folders, inventory, quiet);

    const std::vector<std::string> readable =
        Texts(CheckHangar(*hangar.native, hangar.folders, inventory));
    FailingFileSystem failing(*hangar.native);
    failing.FailPath(c.op, hangar.Sim(c.path));
    const std::vector<std::string> found = Texts(CheckHangar(failing, hangar.folders, inventory));

    const auto mentions = [](const std::vector<std::string>& texts, const std::string& part) {
      return std::any_of(texts.begin(), texts.end(), [&part](const std::string& text) {
        return text.find(part) != std::string::npos;
      });
    };
    EXPECT_TRUE(mentions(readable, c.hidden));
    EXPECT_FALSE(mentions(found, c.hidden));
    EXPECT_TRUE(mentions(found, "cannot be read: " + hangar.Sim(c.path) + ": "))
        << ::testing::PrintToString(found);
    EXPECT_EQ(failing.Changes(), 0);
  }
}

// Fast on a large hangar: each folder is listed once however many variants name it, and no
// entry is asked about on its own.
TEST(HangarCheckTest, EachFolderIsListedOnceAndNoEntryIsAskedAlone) {
  HangarFixture hangar;
  hangar.Write({{"Gauges/dial.gau", "g"},
                {"Aircraft/Cub/aircraft.cfg",
                 "[fltsim.0]\r\ntitle=Cub A\r\ntexture=a\r\npanel=\r\n"
                 "[fltsim.1]\r\ntitle=Cub B\r\ntexture=b\r\npanel=\r\nsound=loud\r\n"
                 "[fltsim.2]\r\ntitle=Cub C\r\ntexture=c\r\npanel=\r\n"},
                {"Aircraft/Cub/model/cub.mdl", "m"},
                {"Aircraft/Cub/texture.a/a.bmp", "a"},
                {"Aircraft/Cub/texture.b/b.bmp", "b"},
                {"Aircraft/Cub/texture.c/c.bmp", "c"},
                {"Aircraft/Cub/sound.loud/sound.cfg", "[fltsim]\r\n"},
                {"Aircraft/Cub/panel/panel.cfg", "gauge00=dial!needle\r\n"},
                {"Aircraft/Piper/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper\r\n"},
                {"Aircraft/Piper/model/piper.mdl", "m"},
                {"Aircraft/Piper/texture/p.bmp", "p"}});
  QuietFrontend quiet;
  Inventory inventory;
  BuildInventory(*hangar.native, hangar.folders, inventory, quiet);

  FailingFileSystem counted(*hangar.native);
  EXPECT_EQ(Texts(CheckHangar(counted, hangar.folders, inventory)), std::vector<std::string>{});
  EXPECT_EQ(counted.Count(FsOp::kList), 4);  // Aircraft, Gauges, Cub and Piper
  EXPECT_EQ(counted.Count(FsOp::kExists) + counted.Count(FsOp::kLookUp) +
                counted.Count(FsOp::kRead) + counted.Count(FsOp::kGetAttributes),
            0);
  EXPECT_EQ(counted.Changes(), 0);
}

}  // namespace
}  // namespace hb::test
