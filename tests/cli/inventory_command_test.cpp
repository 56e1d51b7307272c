// hbroom inventory: the titles, the JSON object, the files it rewrites, and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/hbroom.h"
#include "hangar_generator.h"
#include "platform/byte_text.h"
#include "platform/json_strings.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/hangar_fixture.h"
#include "support/temp_tree.h"
#include "support/wine_prefix_fixture.h"

namespace hb::test {
namespace {

// Runs the inventory command in process on trees written to temporary folders, then checks its
// exit status, both output streams and the bytes left on disk. Hbroom gives each run a new file
// system object and new streams, so the disk is what one run can pass to the next. Since the
// command rewrites some of the files it reads, a test that cares about that takes a ReadTree
// snapshot before the run and hands both snapshots to Changed. Output is compared as whole strings
// where it can be known in advance, and by searching or counting where it depends on the system or
// on the generated tree.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// The arguments start with the command's name, not the program's. The input stream is empty, so a
// command that asked a question here would meet the end of its input at once.
CommandRun Hbroom(const std::vector<std::string>& args) {
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunHbroom(*fs, args, in, out, err);
  return {status, out.str(), err.str()};
}

// The files whose bytes differ between two snapshots of a tree.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> out;
  // Both maps are sorted by path, so the result is sorted within each of the two passes. A path
  // that is new in the second snapshot counts as changed too.
  for (const auto& [path, bytes] : after) {
    const auto it = before.find(path);
    if (it == before.end() || it->second != bytes) {
      out.push_back(path);
    }
  }
  // Deleted files come last and carry a suffix, so a deletion can't pass for an expected rewrite.
  // With a and b before, and an unchanged a and a new c after, the result is "c", "b (gone)".
  for (const auto& [path, bytes] : before) {
    if (after.count(path) == 0) {
      out.push_back(path + " (gone)");
    }
  }
  return out;
}

TEST(InventoryCommandTest, JsonOfAMessyTree) {
  TempDir tmp;
  // A path ending in a slash makes a folder. The line endings differ on purpose: Cub's files use
  // LF, Jodel's aircraft.cfg uses CR LF, and Jodel's panel.cfg uses CR alone, which the run must
  // still read as two lines but not rewrite.
  WriteTree(
      tmp.path(),
      {
          {"Sim/Gauges/", ""},
          {"Sim/Aircraft/Cub/aircraft.cfg",
           "[General]\natc_type=Piper\n[fltsim.0]\ntitle=Cub \"Special\"\nsim=cub\n"
           "model=\npanel=\nsound=\ntexture=Yellow\n"},
          {"Sim/Aircraft/Cub/aircraft.cfg.bak", "[fltsim.0]\ntitle=old\n"},
          {"Sim/Aircraft/Cub/notes.txt", "line\nline\n"},
          {"Sim/Aircraft/Cub/panel/panel.cfg", "[Window00]\ngauge00=Cub!Attitude,1\n"},
          {"Sim/Aircraft/Cub/sound/sound.cfg", "[fltsim]\nengine=1\n"},
          {"Sim/Aircraft/Jodel/aircraft.cfg",
           "[fltsim.0]\r\ntitle\t\t= Jodel D\xE9\r\ntexture=1\r\n[fltsim.1]\r\nsim=nameless\r\n"},
          {"Sim/Aircraft/Jodel/panel/panel.cfg", "[fltsim]\ralias=Cub\\Panel\\\r"},
          {"Sim/Aircraft/Jodel/sound/sound.cfg", "[fltsim]\nalias=Cub\\Sound\n"},
      });
  const std::string sim = tmp / "Sim";
  // Taken before the run, because the inventory itself repairs files; a later snapshot would
  // already hold the repaired bytes.
  const auto before = ReadTree(tmp.path());
  const CommandRun run = Hbroom({"inventory", "--sim", sim, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string af = JoinPath(sim, "Aircraft");
  const auto s = [](const std::string& text) { return JsonQuoted(text, JsonStrings::kUtf8); };
  // Builds one AircraftTable row. The order of the keys matters, since the output is compared as
  // text and not as parsed JSON. The columns left empty here are empty for all three variants of
  // this tree.
  const auto row = [&](const std::string& folder, const std::string& title,
                       const std::string& simName, const std::string& texture,
                       const std::string& section) {
    return "{\"Folder\":" + s(folder) + ",\"Title\":" + s(title) + ",\"Sim\":" + s(simName) +
           ",\"Model\":\"\",\"Panel\":\"\",\"Sound\":\"\",\"Texture\":" + s(texture) +
           ",\"Checklist\":\"\",\"KbChecklists\":\"\",\"KbReference\":\"\",\"SectionText\":" +
           s(section) + "}";
  };
  // Section texts show CR LF even for Cub's LF-only file, and a section keeps its last line break
  // only when another section follows it. The variant without a title has a row but no place in
  // List1. Jodel's alias gives it an empty gauge list and puts Cub's panel, in lower case, among
  // the borrowed ones. List1 is spelled out byte by byte: the code page's E9 must come out as C3
  // A9.
  const std::string expected =
      "{\"AircraftFolder\":" + s(af) + ",\"GaugesFolder\":" + s(JoinPath(sim, "Gauges")) +
      ",\"AircraftTable\":[" +
      row(JoinPath(af, "Cub"), "Cub \"Special\"", "cub", "Yellow",
          "[fltsim.0]\r\ntitle=Cub \"Special\"\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\n"
          "texture=Yellow") +
      "," +
      row(JoinPath(af, "Jodel"), "Jodel D\xE9", "", "1",
          "[fltsim.0]\r\ntitle\t\t= Jodel D\xE9\r\ntexture=1\r\n") +
      "," + row(JoinPath(af, "Jodel"), "", "nameless", "", "[fltsim.1]\r\nsim=nameless") +
      "],\"PanelTable\":[{\"PanelFolder\":" + s(JoinPath(JoinPath(af, "Cub"), "panel")) +
      ",\"GaugeList\":\"Cub!\\r\\n-end of list-\",\"UsesAlias\":false},{\"PanelFolder\":" +
      s(JoinPath(JoinPath(af, "Jodel"), "panel")) +
      ",\"GaugeList\":\"\",\"UsesAlias\":true}],\"BorrowedPanels\":[" +
      s(ToLower(JoinPath(JoinPath(af, "cub"), "panel"))) + "],\"BorrowedSounds\":[" +
      s(ToLower(JoinPath(JoinPath(af, "cub"), "sound"))) + "],\"Unreadable\":[]" +
      ",\"List1\":[\"Cub \\\"Special\\\"\",\"Jodel D\xC3\xA9\"]}\n";
  EXPECT_EQ(run.out, expected);

  // Exactly the LF-only aircraft.cfg and panel.cfg files are rewritten, with CR LF; sound.cfg
  // files are only read.
  const auto after = ReadTree(tmp.path());
  EXPECT_EQ(Changed(before, after), (std::vector<std::string>{"Sim/Aircraft/Cub/aircraft.cfg",
                                                              "Sim/Aircraft/Cub/panel/panel.cfg"}));
  EXPECT_EQ(after.at("Sim/Aircraft/Cub/panel/panel.cfg"),
            "[Window00]\r\ngauge00=Cub!Attitude,1\r\n");
}

TEST(InventoryCommandTest, GeneratedHangar) {
  TempDir tmp;
  hangar::HangarShape shape;
  shape.out = tmp / "Sim";
  // More aircraft folders than a small folder holds, so alias folders are spelled from the
  // walk's own listing.
  shape.folders = 80;
  shape.variantsPerFolder = 3;
  shape.gauges = 50;
  shape.seed = 7;
  // The generator reports what it made, and those figures are the expected values below, so the
  // shape can be changed without touching the checks.
  const hangar::GeneratedHangar made = hangar::GenerateHangar(shape);
  const auto before = ReadTree(tmp.path());

  const CommandRun plain = Hbroom({"inventory", "--sim", shape.out});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // One title per line in the generator's order, so the order of the list is checked along with
  // its contents.
  std::string titles;
  for (const std::string& title : made.titles) {
    titles += title + "\n";
  }
  EXPECT_EQ(plain.out, titles);
  std::vector<std::string> lfOnly;
  for (const std::string& file : made.lfOnlyFiles) {
    // The generator names files from the simulator folder, the snapshots from the temporary folder
    // above it, hence the prefix. The sort then matches the order in which Changed reports
    // rewritten files.
    lfOnly.push_back("Sim/" + file);
  }
  std::sort(lfOnly.begin(), lfOnly.end());
  EXPECT_EQ(Changed(before, ReadTree(tmp.path())), lfOnly);

  // A second run finds nothing left to repair and the same inventory.
  const auto repaired = ReadTree(tmp.path());
  const CommandRun json = Hbroom({"inventory", "--json", "--sim", shape.out});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(Changed(repaired, ReadTree(tmp.path())).empty());
  // Counts how often a text occurs in the JSON. Each key searched for stands once in its row, so
  // the count of the key is the count of rows.
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = json.out.find(what); at != std::string::npos;
         at = json.out.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("\"SectionText\":"), static_cast<std::size_t>(made.variants));
  EXPECT_EQ(count("\"PanelFolder\":"), static_cast<std::size_t>(made.panels));
  EXPECT_EQ(count("\"UsesAlias\":true"), static_cast<std::size_t>(made.borrowingPanels));
  // Equal to the count of aliases above: in this hangar a panel with gauges of its own never has
  // an empty list.
  EXPECT_EQ(count("\"GaugeList\":\"\""), static_cast<std::size_t>(made.borrowingPanels));
  // Every borrowed panel was found, so each borrowing panel recorded one.
  const std::size_t from = json.out.find("\"BorrowedPanels\":[");
  const std::size_t to = json.out.find("],\"BorrowedSounds\"");
  ASSERT_NE(from, std::string::npos);
  const std::string borrowed = json.out.substr(from, to - from);
  // The piece cut out starts with the key, which brings two quotation marks, and each path brings
  // two more. Three borrowed panels give 8 marks, and 8 / 2 - 1 = 3. This holds as long as no path
  // contains a quotation mark.
  EXPECT_EQ(std::count(borrowed.begin(), borrowed.end(), '"') / 2 - 1, made.borrowingPanels);
  EXPECT_NE(json.out.find("\"BorrowedSounds\":[],\"Unreadable\":[],\"List1\":["),
            std::string::npos);
}

TEST(InventoryCommandTest, UnreadableEntriesAreListedWithTheirReasons) {
  TempDir tmp;
  // The lender's panel.cfg is a folder: it exists, so it lends, but cannot be read.
  WriteTree(tmp.path(), {{"Sim/Aircraft/A/panel/panel.cfg", "alias=Z\\panel\r\n"},
                         {"Sim/Aircraft/Z/panel/panel.cfg/", ""}});
  // An entry that cannot be read does not fail the inventory: the status stays 0, and the entry is
  // reported in the JSON and on the error stream.
  const CommandRun run = Hbroom({"inventory", "--sim", tmp / "Sim", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The borrowed list holds the whole path in lower case. The unreadable entry differs: it keeps
  // the temporary folder's own spelling and has only the lender as z, though the disk has Z.
  const std::string lender = ToLower(tmp / "Sim/Aircraft/z/panel");
  // The searched text stops at the opening quote of the reason, so the system's own wording is
  // left open.
  EXPECT_NE(run.out.find("\"BorrowedPanels\":[" + JsonQuoted(lender, JsonStrings::kUtf8) +
                         "],\"BorrowedSounds\":[],\"Unreadable\":[{\"path\":" +
                         JsonQuoted(tmp / "Sim/Aircraft/z/panel/panel.cfg", JsonStrings::kUtf8) +
                         ",\"reason\":\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"}],\"List1\":[]}"), std::string::npos) << run.out;
  // One warning line for it on stderr, before the sweep's refusal.
  const std::string warning = "hbroom inventory: warning: could not read " +
                              (tmp / "Sim/Aircraft/z/panel/panel.cfg") + ": ";
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with the warning. The next check looks past it for a second one.
  EXPECT_EQ(run.err.rfind(warning, 0), 0U) << run.err;
  EXPECT_EQ(run.err.find("hbroom inventory: warning:", warning.size()), std::string::npos)
      << run.err;
}

// Each line's title, tab, aircraft.cfg below the simulator folder, tab, section header: equal
// titles are told apart, and a tab of the title's own cannot pass for the layout's.
TEST(InventoryCommandTest, LongListNamesEachLinesFileAndSection) {
  HangarFixture f;
  f.Write({{"Aircraft/aircraft.cfg", "[fltsim.0]\r\ntitle=Loose\r\n"},
           {"Aircraft/Cub/aircraft.cfg",
            "[fltsim.0]\r\ntitle=Cub\r\n[General]\r\natc=x\r\n  [FLTSIM.1]  \r\ntitle=Cub\r\n"
            "[fltsim.2]\r\nsim=untitled\r\n[fltsim.3]\r\ntitle=Cub\tTwo\r\n"},
           {"Aircraft/Pack/Jet/aircraft.cfg", "[fltsim.0]\ntitle=Jet\n"}});
  // The variant without a title gets no line. A section header loses the spaces around it but
  // keeps its capitals, and the tab inside a title is printed as the four characters \x09.
  const std::string expected = "Loose\t" + Native("Aircraft/aircraft.cfg") + "\t[fltsim.0]\n" +  //
                               "Cub\t" + Native("Aircraft/Cub/aircraft.cfg") + "\t[fltsim.0]\n" +
                               "Cub\t" + Native("Aircraft/Cub/aircraft.cfg") + "\t[FLTSIM.1]\n" +
                               "Cub\\x09Two\t" + Native("Aircraft/Cub/aircraft.cfg") +
                               "\t[fltsim.3]\n" + "Jet\t" +
                               Native("Aircraft/Pack/Jet/aircraft.cfg") + "\t[fltsim.0]\n";
  // A separator at the end of the folder's name must not change the paths printed, which are cut
  // off below that folder.
  for (const std::string& sim : {f.folders.SimFolder, f.folders.SimFolder + kSep}) {
    const CommandRun run = Hbroom({"inventory", "--long", "--sim", sim});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << sim;
    EXPECT_EQ(run.err, "");
  }
}

#ifndef _WIN32
// A line whose variant has entries Wine cannot open ends in a tab and the note that names them,
// as its tooltip does; the other lines keep their three columns. (Windows makes none of these
// names.)
TEST(InventoryCommandTest, ALongLineNamesWhatWineCannotOpen) {
  HangarFixture f;
  // Dev reaches both bad names through its own values: sim=con leads to con.air, and the empty
  // texture= leads to the plain texture folder.
  f.Write({{"Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\nsim=cub\r\n"},
           {"Aircraft/Cub/cub.air", "air"},
           {"Aircraft/Dev/aircraft.cfg", "[fltsim.0]\r\ntitle=Dev\r\nsim=con\r\ntexture=\r\n"},
           {"Aircraft/Dev/con.air", "air"},
           {"Aircraft/Dev/texture/a?b.bmp", "question"}});
  const CommandRun run = Hbroom({"inventory", "--long", "--sim", f.folders.SimFolder});
  EXPECT_EQ(run.status, 0) << run.err;
  // Both entries share one note, parted by a semicolon, with paths given from the aircraft's
  // folder.
  EXPECT_EQ(run.out,
            "Cub\tAircraft/Cub/aircraft.cfg\t[fltsim.0]\n"
            "Dev\tAircraft/Dev/aircraft.cfg\t[fltsim.0]\tWine cannot open con.air (Wine takes "
            "its name for the device CON and opens that, never the file); Wine cannot open "
            "texture/a?b.bmp (its name holds \"?\", which Windows allows in no name)\n");
}

TEST(InventoryCommandTest, ASimulatorFolderWithADriveIsFoundThroughTheWinePrefix) {
  TempDir tmp;
  MakeWinePrefix(tmp / "prefix");
  WriteTree(tmp / "prefix/drive_c",
            {{"Sim/Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"}});
  // While this object lives, drive C: is looked up in the prefix made above, so C:\Sim means
  // drive_c/Sim there.
  ScopedWinePrefix prefix(tmp / "prefix");
  const CommandRun run = Hbroom({"inventory", "--sim", "C:\\Sim"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Cub\n");
}
#endif

TEST(InventoryCommandTest, Errors) {
  TempDir tmp;
  struct Case {
    const char* label;
    std::vector<std::string> args;
  };
  // The temporary folder stays empty, so it can serve as the folder without Aircraft. Each case
  // must end with status 2, nothing on standard output and exactly one line of error.
  const std::vector<Case> cases = {
      {"folder that does not exist", {"inventory", "--sim", tmp / "Nowhere"}},
      {"unknown option", {"inventory", "--sim", tmp.path(), "--xml"}},
      {"--sim without a folder", {"inventory", "--sim"}},
      {"a simulator folder without Aircraft", {"inventory", "--sim", tmp.path()}},
  };
  for (const Case& c : cases) {
    const CommandRun run = Hbroom(c.args);
    EXPECT_EQ(run.status, 2) << c.label;
    EXPECT_TRUE(run.out.empty()) << c.label;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.label << ": " << run.err;
  }
  EXPECT_EQ(Hbroom({"inventory", "--sim", tmp.path()}).err,
            "hbroom: No Aircraft folder was found in " + tmp.path() + ".\n");
}

}  // namespace
}  // namespace hb::test
