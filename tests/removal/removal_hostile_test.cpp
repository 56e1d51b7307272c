// Values that point out of the aircraft folder, and links to folders elsewhere: a removal
// changes nothing outside the aircraft's folder, the Gauges folder and its own working folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "inventory/wine_unopenable_entries.h"
#include "platform/code_page.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// Everything outside the three places a removal may change. Links are left out: the only
// ones lie inside the aircraft folder, and the files they lead to are listed under their own
// paths.
Tree Outside(const Tree& all) {
  Tree out;
  for (const auto& [path, bytes] : all) {
    // rfind(prefix, 0) != 0 means "does not start with prefix". Sim/Aircraft/Windows/ therefore
    // stays in the result, while Evil's own folder, whose entry ends in "/", drops out.
    if (path.back() != '@' && path.rfind("Sim/Aircraft/Evil/", 0) != 0 &&
        path.rfind("Sim/Gauges/", 0) != 0 && path.rfind("App/", 0) != 0) {
      out.emplace(path, bytes);
    }
  }
  return out;
}

TEST(RemovalHostileTest, NothingOutsideTheAircraftFolderOrGaugesChanges) {
  struct Case {
    const char* label;
    std::string section;
    std::string panel;
  };
  // Each case aims values at places outside the aircraft folder, or gives them characters that are
  // not fit for a name.
  const Case cases[] = {
      {"Windows separators",
       "sim=C:\\x\r\ntexture=..\\..\\..\\Windows\r\nchecklist=..\\..\\boot\r\n",
       "gauge00=..\\..\\boot!x\r\ngauge01=C:\\boot,\r\n"},
      {"POSIX separators",
       "sim=../../x\r\ntexture=../../../Windows\r\nkb_checklists=/tmp/x\r\nmodel=..\r\n",
       "gauge00=../../boot!x\r\ngauge01=..!y\r\n"},
      {"control characters and colons", "sim=a\tb\r\nsound=x:y\r\nkb_reference=..\r\n",
       "gauge00=a:b!x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new fixture for each case, so no case sees what an earlier removal left behind.
    RemovalFixture f;
    // Bait where the values would lead if joined blindly. From Sim/Aircraft/Evil, sim=../../x
    // reaches Sim/x.air, and "texture." plus ../../../Windows reaches Sim/Aircraft/Windows, as the
    // first ".." only cancels "texture...". From Sim/Gauges, ../../boot reaches boot.gau at the
    // top.
    WriteTree(f.tmp.path(), {{"Windows/win.ini", "w"},
                             {"boot.gau", "boot"},
                             {"Sim/boot.gau", "boot"},
                             {"Sim/x.air", "x"},
                             {"Sim/Aircraft/Windows/w.txt", "w"},
                             {"Sim/Windows/w.txt", "w"},
                             {"Outside/keep.txt", "keep"},
                             {"OutsideSound/s.wav", "s"},
                             {"target.air", "target"}});
    f.Write({{"Aircraft/Evil/aircraft.cfg", "[fltsim.0]\r\ntitle=Evil\r\n" + c.section},
             {"Aircraft/Evil/panel/panel.cfg", c.panel},
             {"Aircraft/Evil/readme.txt", "r"}});
    // Where links cannot be made the values are still tried.
    const bool links = TryLink(f.tmp / "Outside", f.Sim("Aircraft/Evil/docs"), true);
    // Without a sound value the part is the plain "sound" folder, so there the link stands in for
    // a part in use. With sound=x:y that folder is not the one named, and the link is not made.
    if (links && c.section.find("sound=") == std::string::npos) {
      TryLink(f.tmp / "OutsideSound", f.Sim("Aircraft/Evil/sound"), true);
    }
    f.Build();
    // Taken after Build, so only what the removal itself does can make a difference.
    const Tree before = Outside(ReadTree(f.tmp.path()));
    f.Select("Evil");
    EXPECT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
    // Comparing whole maps catches files that vanished, changed or appeared.
    EXPECT_EQ(Outside(ReadTree(f.tmp.path())), before);
    EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Evil/aircraft.cfg")));
    // symlink_status looks at the link itself; a plain exists() would follow it to Outside, which
    // must still be there.
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(f.Sim("Aircraft/Evil/docs"))));
  }
}

TEST(RemovalHostileTest, ThePlanSaysWhyAnUnsafeValueIsKept) {
  RemovalFixture f;
  f.Write({{"Aircraft/Evil/aircraft.cfg",
            "[fltsim.0]\r\ntitle=Evil\r\ntexture=..\\..\\..\\Windows\r\nsim=C:\\x\r\n"}});
  f.Build();
  // Evil is the only variant, so its list line is 0. Planning alone is enough here; nothing is
  // removed.
  const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory, 0);
  const std::string text = RenderPlanText(plan);
  // The path shown has ".air" added to the value, while the quoted value is as written in
  // aircraft.cfg.
  EXPECT_NE(text.find("C:\\x.air: the value \"C:\\x\" is not a plain name"), std::string::npos)
      << text;
  // "texture." joined to "..\..\..\Windows" gives the three dots in a row.
  EXPECT_NE(text.find("texture...\\..\\..\\Windows: the value"), std::string::npos) << text;
}

// Entries Wine lists but cannot open, as Linux lets them be written: the Linux program plans and
// removes them as any other, each backed up under its own bytes, and the plan and the variant's
// line say which the simulator cannot open and why. (Windows cannot make these names.)
TEST(RemovalHostileTest, EntriesWineCannotOpenGoAndAreNamed) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows makes none of these names";
#else
  RemovalFixture f;
  // All but aircraft.cfg have a name Wine cannot open: two device names, a "?", a final dot, and
  // the byte C9 followed by "t", which is not valid UTF-8.
  const TreeFiles dev = {
      {"Aircraft/Dev/aircraft.cfg",
       "[fltsim.0]\r\ntitle=Dev\r\nsim=con\r\nchecklist=nul\r\ntexture=\r\n"},
      {"Aircraft/Dev/con.air", "air"},
      {"Aircraft/Dev/nul.cfg", "list"},
      {"Aircraft/Dev/texture/a?b.bmp", "question"},
      {"Aircraft/Dev/texture/trail.", "dot"},
      {"Aircraft/Dev/texture/\xC9t\xE9.bmp", "latin-1"},
  };
  f.Write(dev);
  f.Build();
  f.Select("Dev");
  const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory, 0);
  std::map<std::string, std::string> unopenable;
  for (const UnopenableEntry& entry : plan.wineCannotOpen) {
    // Cutting off the folder leaves relative names, and the map makes the comparison independent
    // of the plan's order.
    unopenable.emplace(entry.path.substr(f.Sim("Aircraft/Dev/").size()), entry.reason);
  }
  EXPECT_EQ(
      unopenable,
      (std::map<std::string, std::string>{
          {"con.air", "Wine takes its name for the device CON and opens that, never the file"},
          {"nul.cfg", "Wine takes its name for the device NUL and opens that, never the file"},
          {"texture/a?b.bmp", "its name holds \"?\", which Windows allows in no name"},
          {"texture/trail.", "its name ends in a dot, which Wine drops when it opens a name"},
          {"texture/\xC9t\xE9.bmp",
           "its name is not UTF-8 on disk, and Wine shows U+FFFD (\"?\" in code page " +
               std::to_string(AnsiCodePage()) + ") in place of its bytes"}}));
  const std::string text = RenderPlanText(plan);
  EXPECT_NE(text.find("Wine cannot open these, so the simulator cannot use them:\n  " +
                      f.Sim("Aircraft/Dev/con.air") + ": Wine takes its name for the device CON"),
            std::string::npos)
      << text;
  // The note for the list line is built from the inventory row, apart from the plan, so it is
  // checked on its own.
  const std::string note = WineCannotOpenNote(
      EntriesWineCannotOpen(*f.native, f.inventory.AircraftTable()[0]), f.Sim("Aircraft/Dev"));
  EXPECT_TRUE(
      note.starts_with("Wine cannot open con.air (Wine takes its name for the device CON "
                       "and opens that, never the file); Wine cannot open "))
      << note;

  // One answer is enough: with no panel there is no gauge to ask about.
  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Dev")));
  Tree backedUp;
  for (const auto& [path, bytes] : FilesOf(ReadTree(f.Backup("dev")))) {
    backedUp.emplace(path, bytes);
  }
  for (const auto& [path, bytes] : dev) {
    const std::string name = path.substr(std::string("Aircraft/Dev/").size());
    if (name != "aircraft.cfg") {
      // operator[] gives an empty string for a missing copy, and since none of these files is
      // empty, a missing backup fails here too.
      EXPECT_EQ(backedUp[name], bytes) << name;
    }
  }
#endif
}

TEST(RemovalHostileTest, LinkedPartsGoAsLinksAndTheirTargetsStay) {
  RemovalFixture f;
  WriteTree(f.tmp.path(), {{"target.air", "target"}, {"Textures/t.bmp", "t"}});
  f.Write({{"Aircraft/Evil/aircraft.cfg", "[fltsim.0]\r\ntitle=Evil\r\nsim=evil\r\n"}});
  // Both links are needed, one as the flight model and one as the texture folder, so the test is
  // skipped if either cannot be made.
  if (!TryLink(f.tmp / "target.air", f.Sim("Aircraft/Evil/evil.air"), false) ||
      !TryLink(f.tmp / "Textures", f.Sim("Aircraft/Evil/texture"), true)) {
    GTEST_SKIP() << "no links here";
  }
  f.Build();
  f.Select("Evil");
  f.Remove({true, false});
  // Asks about the entry itself, so even a link left under this name would count as still there.
  EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(f.Sim("Aircraft/Evil"))));
  EXPECT_EQ(ReadBytes(f.tmp / "target.air"), "target");
  EXPECT_EQ(ReadBytes(f.tmp / "Textures/t.bmp"), "t");
  // Reading the backup must give the bytes the link led to, though the part in the aircraft folder
  // was only a link.
  EXPECT_EQ(ReadBytes(f.Backup("evil/evil.air")), "target");
}

}  // namespace
}  // namespace hb::test
