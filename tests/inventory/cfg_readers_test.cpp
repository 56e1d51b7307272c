// The readers on real files: the line-ending repair, and the panel table with its aliases.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/xattr.h>
#endif

#include <filesystem>
#include <map>

#include "inventory/cfg_readers.h"
#include "inventory/inventory.h"
#include "inventory_fixture.h"
#include "platform/byte_text.h"
#include "support/failing_file_system.h"
#include "support/wine_prefix_fixture.h"

namespace hb::test {
namespace {

using Lines = std::vector<std::string>;

// Each case builds a hangar holding one aircraft.cfg, then compares the bytes left on disk and the
// titles the frontend was given. The two repairs end differently. An LF-only file keeps its last
// line end, now CR LF. The mixed file is written back from its joined lines, so the two empty top
// lines and the line end after "sim=x" are both gone.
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
    // A fresh fixture for each case, so neither the rewritten file nor the frontend's list carries
    // over to the next one.
    InventoryFixture f;
    f.Write({{"Aircraft/X/aircraft.cfg", c.bytes}});
    f.Build();
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), c.onDisk) << c.label;
    EXPECT_EQ(f.frontend.list, c.titles) << c.label;
  }
}

// A file of megabytes is read in pieces whose text is let go as the rows are made; the rows are
// those of the whole text, whatever its line ends and encoding.
TEST(AircraftCfgReaderTest, ALargeFileGivesTheRowsOfItsWholeText) {
  // One line of 3 MiB stands before the first fltsim section, so there are megabytes to get
  // through without a line end and without a row to make.
  std::string text = "[General]\r\n" + std::string(3 << 20, 'g') + "\r\n";
  // The number is the section's body size in bytes and also serves as its section number and
  // title. 2500000 gives 50000 description lines, 10 gives a single one, and 1 << 20 gives 20972,
  // so a tiny section lies between two large ones.
  for (const std::size_t body : {std::size_t{2500000}, std::size_t{10}, std::size_t{1 << 20}}) {
    text += "[fltsim." + std::to_string(body) + "]\r\ntitle=T" + std::to_string(body) + "\r\n";
    for (std::size_t at = 0; at < body; at += 50) {
      // Exactly 50 bytes: 12 for "description=", 36 letters and the CR LF, which is why the loop
      // steps by 50. The letter changes from line to line (at 0 gives 'a', 50 gives 'y', 100 gives
      // 'w'), so a lost, doubled or swapped line changes the text.
      text += "description=" + std::string(36, 'a' + at % 26) + "\r\n";
    }
  }
  // This key belongs to the third section but comes over a million bytes after its head, at the
  // very end of the file.
  text += "texture=last\r\n";
  std::string lfOnly;
  std::string crOnly;
  for (const char c : text) {
    // Dropping one half of each CR LF pair turns the same lines into LF-only and CR-only files.
    // Both must give the rows of the CR LF text.
    lfOnly += c == '\r' ? "" : std::string(1, c);
    crOnly += c == '\n' ? "" : std::string(1, c);
  }
  std::string utf8 = "\xEF\xBB\xBF" + text;
  for (const std::string* bytes : {&text, &lfOnly, &crOnly, &utf8}) {
    InventoryFixture f;
    f.Write({{"Aircraft/X/aircraft.cfg", *bytes}});
    f.Build();
    // The reference is parsed in one go from the CR LF text whichever form was written to disk, so
    // all four forms are held to the same rows. The folder is passed as the build would name it,
    // because it is part of what is compared.
    const std::vector<AircraftEntry> whole =
        ParseAircraftCfgText(f.folders.AircraftFolder + kSep + "X", JoinedText(text));
    // [General] makes no row, so three sections are left. The check also keeps the comparison
    // below from passing on two empty tables.
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_TRUE(f.inventory.AircraftTable() == whole) << bytes->size() << " bytes";
  }
}

// `ascii` as UTF-16 LE code units, after the FF FE mark.
std::string Utf16Le(const std::string& ascii) {
  // Right for ASCII only, where the high byte of each code unit is zero: "[" becomes 5B 00. Tests
  // that need another character append its two bytes themselves, and those that need no mark cut
  // it off with substr(2).
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(AircraftCfgReaderTest, AByteOrderMarkIsReadPastAndKept) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string onDisk;  // the file after the build
    Lines titles;
  };
  // The accented letter takes two bytes here, C3 A9, but the title is expected as the single byte
  // E9: rows hold code page text while the file keeps its UTF-8.
  const std::string utf8 =
      "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xC3\xA9\r\n[fltsim.1]\r\ntitle=B\r\n";
  // The last case has bare LF line ends that would otherwise be repaired. Since its text cannot be
  // converted, the file must keep its bytes and give no title.
  const std::vector<Case> cases = {
      {"UTF-8: the first section is not hidden behind the mark", utf8, utf8, {"Caf\xE9", "B"}},
      {"UTF-16 LE: read in its encoding",
       Utf16Le("[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B"),
       Utf16Le("[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B"),
       {"A", "B"}},
      {"UTF-16 LE with LF only: repaired as UTF-16, mark kept",
       Utf16Le("[fltsim.0]\ntitle=A\n"),
       Utf16Le("[fltsim.0]\r\ntitle=A\r\n"),
       {"A"}},
      {"UTF-16 LE without a mark and LF only: repaired as UTF-16, no mark added",
       Utf16Le("[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\n").substr(2),
       Utf16Le("[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n").substr(2),
       {"A", "B"}},
      {"UTF-8 holding a character the code page lacks: unreadable, untouched",
       "\xEF\xBB\xBF[fltsim.0]\ntitle=\xE6\x97\xA5\n",
       "\xEF\xBB\xBF[fltsim.0]\ntitle=\xE6\x97\xA5\n",
       {}},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.Write({{"Aircraft/X/aircraft.cfg", c.bytes}});
    f.Build();
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), c.onDisk) << c.label;
    EXPECT_EQ(f.frontend.list, c.titles) << c.label;
    // A text that cannot be converted is reported as unread, never taken for an empty file.
    EXPECT_EQ(f.inventory.Unreadable().size(), c.titles.empty() ? 1u : 0u) << c.label;
  }
}

TEST(AircraftCfgReaderTest, BrokenUtf16IsUnreadableNotShortOfCharacters) {
  struct Case {
    const char* label;
    std::string bytes;
    // A part of the recorded reason, looked up with find, so the message may say more around it.
    const char* reason;
  };
  // The lengths are spelled out because these bytes contain zeros, at which a plain C string would
  // end. The second case cuts 21 bytes out of 22, leaving ten whole characters and half of the LF.
  // The third ends in D800, a high surrogate with no partner. The fourth ends in 65E5, which is
  // valid UTF-16, so it must fail for the other reason.
  const std::vector<Case> cases = {
      {"UTF-16 BE of odd length", std::string("\xFE\xFF\0[\0f\0]\0\n\0", 11),
       "its text is not valid UTF-16"},
      {"UTF-16 LE without a mark, cut in a character", Utf16Le("[fltsim.0]\n").substr(2, 21),
       "its text is not valid UTF-16"},
      {"UTF-16 LE holding a lone surrogate", Utf16Le("[f]") + std::string("\x00\xD8", 2),
       "its text is not valid UTF-16"},
      {"UTF-16 LE holding a character the code page lacks",
       Utf16Le("[f]") + std::string("\xE5\x65", 2), "its text has characters the code page lacks"},
  };
  for (const Case& c : cases) {
    InventoryFixture f;
    f.Write({{"Aircraft/X/aircraft.cfg", c.bytes}});
    f.Build();
    // ASSERT rather than EXPECT, because the next lines index the first entry.
    ASSERT_EQ(f.inventory.Unreadable().size(), 1u) << c.label;
    EXPECT_NE(f.inventory.Unreadable()[0].reason.find(c.reason), std::string::npos)
        << c.label << ": " << f.inventory.Unreadable()[0].reason;
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), c.bytes) << c.label;
  }
}

TEST(AircraftCfgReaderTest, ReadOnlyFileThatNeedsRepairIsLeftAndGivesNoRows) {
  InventoryFixture f;
  const std::string bytes = "[fltsim.0]\ntitle=A\n";
  f.Write(
      {{"Aircraft/X/aircraft.cfg", bytes}, {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=Y"}});
  // Set after the file is written and before the build, so that the repair, not the fixture, is
  // what meets the read-only file.
  f.native->SetAttributes(f.Sim("Aircraft/X/aircraft.cfg"), kAttrReadOnly);
  f.Build();
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/X/aircraft.cfg")), bytes);
  // X is left out altogether instead of being listed from its unrepaired text, and the failure
  // does not stop Y from being read.
  EXPECT_EQ(f.frontend.list, (Lines{"Y"}));
  EXPECT_EQ(ReadTree(f.Sim("Aircraft/X")).size(), 1u) << "no temporary file left behind";
}

#ifndef _WIN32
TEST(AircraftCfgReaderTest, AStoredReadOnlyBitDoesNotStopTheRepair) {
  // Wine 8 takes a writable file stored as 0x21 for a writable one, and repairs and lists it.
  InventoryFixture f;
  f.Write({{"Aircraft/X/aircraft.cfg", "[fltsim.0]\ntitle=A\n[fltsim.1]\ntitle=B\n"}});
  const std::string path = f.Sim("Aircraft/X/aircraft.cfg");
  // Four bytes, the text without its terminating zero. The file's own permissions stay writable,
  // so the read-only bit 0x01 exists in the attribute alone. The result is asserted because
  // without the attribute the test would pass while proving nothing.
  ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", "0x21", 4, 0), 0);
  f.Build();
  EXPECT_EQ(ReadBytes(path), "[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n");
  EXPECT_EQ(f.frontend.list, (Lines{"A", "B"}));
}
#endif

// The parts of a PanelEntry these tests compare. The flag says that the file has an alias line,
// not that the alias led anywhere: "alias=" with no value sets it too.
struct PanelRow {
  std::string folder;  // below the simulator folder
  std::string gauges;
  bool alias;
  bool operator==(const PanelRow&) const = default;
};

// Lets googletest print a row as text when a comparison fails; without it the report would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const PanelRow& r) {
  return out << "{" << r.folder << ", " << r.gauges << ", " << r.alias << "}";
}

// Keeps the table's order, so comparing the result also checks that a lender's row comes directly
// after its borrower's.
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
    // Rel takes off the simulator folder only when the letter case matches, so the lower-cased
    // prefix is swapped for the real one first. The rest stays lower-cased, as in
    // "aircraft/c172/panel".
    out.push_back(f.Rel(f.folders.SimFolder + kSep + folder.substr(sim.size())));
  }
  return out;
}

const std::string kOwn = "gauge00=own!x";
// A gauge entry is cut after its "!", so "own!x" is listed as "own!". The closing line is part of
// the list text.
const std::string kOwnList = "own!\r\n-end of list-";
const std::string kC172 = "gauge00=Cessna!Attitude, 10, 20\r\ngauge01=MyRadio,320,10";
// "Cessna!Attitude, 10, 20" is cut after the "!". "MyRadio,320,10" has none and is cut after its
// first comma, which stays in the list.
const std::string kC172List = "Cessna!\r\nMyRadio,\r\n-end of list-";

TEST(PanelCfgReaderTest, Aliases) {
  struct Case {
    const char* label;
    TreeFiles tree;
    // In table order, lenders included. A lender reached through an alias has the alias's
    // lower-cased spelling.
    std::vector<PanelRow> rows;
    Lines borrowed;
  };
  // A followed alias leaves the borrower's gauges empty and reads the lender at once; the walk
  // adds no second row when it gets there. An alias that leads nowhere, or to a panel already
  // read, leaves the borrower its own gauges. So with A and B naming each other, A is read first
  // and goes to b with no gauges. There the alias leads back to A, already read, so b lists
  // "bee!". Both folders are recorded as borrowed.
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

// Unlike a read-only aircraft.cfg, a read-only panel.cfg still gives its row when the repair
// fails. A is repaired, B keeps its LF line ends, and C is not rewritten because CR alone counts
// as a line end.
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

TEST(PanelCfgReaderTest, Utf16WithoutAMarkIsReadAndRepairedAsUtf16) {
  InventoryFixture f;
  const std::string lfOnly = Utf16Le("[Window00]\ngauge00=a!x\n").substr(2);
  f.Write({{"Aircraft/A/panel/panel.cfg", lfOnly}});
  f.Build();
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/A/panel/panel.cfg")),
            Utf16Le("[Window00]\r\ngauge00=a!x\r\n").substr(2));
  EXPECT_EQ(PanelRows(f),
            (std::vector<PanelRow>{{"Aircraft/A/panel", "a!\r\n-end of list-", false}}));
}

TEST(PanelCfgReaderTest, BorrowedPanelThatCannotBeReadEndsTheCallQuietly) {
  InventoryFixture f;
  f.Write({{"Aircraft/A/panel/panel.cfg", "alias=z\\panel\r\n" + kOwn},
           {"Aircraft/Z/panel/panel.cfg", kC172}});
  FailingFileSystem failing(*f.native);
  failing.FailPath(FsOp::kRead, f.Sim("Aircraft/z/panel/panel.cfg"));
  // The alias reaches this file as "z" and the walk as "Z", so both spellings are made to fail;
  // otherwise the walk could still read the panel and add its row.
  failing.FailPath(FsOp::kRead, f.Sim("Aircraft/Z/panel/panel.cfg"));
  f.Build(failing);
  // The alias was followed, so A does not fall back on its own gauges, and the unread lender gives
  // no row. That it was lent is still recorded.
  const std::vector<PanelRow> expected = {{"Aircraft/A/panel", "", true}};
  EXPECT_EQ(PanelRows(f), expected);
  EXPECT_EQ(Borrowed(f), (Lines{"aircraft/z/panel"}));
}

// A path as the inventory records it, below the simulator folder and written with "/"; recorded
// folders may be lower-cased, the simulator folder part included.
std::string Below(const InventoryFixture& f, const std::string& path) {
  // Compared without regard to case, since a recorded path may have the prefix lower-cased. The
  // real prefix is then put back because Rel needs an exact match; the case of the rest is kept
  // and shows in the expected values.
  const std::string sim = f.folders.SimFolder + kSep;
  EXPECT_TRUE(EqualsNoCase(path.substr(0, sim.size()), sim)) << path;
  return f.Rel(f.folders.SimFolder + kSep + path.substr(sim.size()));
}

// "lender <- borrower" for every recorded sound borrowing, in order.
Lines SoundBorrowings(const InventoryFixture& f) {
  Lines out;
  for (const Borrowing& b : f.inventory.SoundBorrowings()) {
    out.push_back(Below(f, b.folder) + " <- " + Below(f, b.borrower));
  }
  return out;
}

// An aircraft.cfg with one variant. An empty value leads to the folder "sound", and "x" to
// "sound.x".
std::string Variant(const std::string& sound) {
  return "[fltsim.0]\r\ntitle=V\r\nsound=" + sound + "\r\n";
}

TEST(SoundCfgReaderTest, Aliases) {
  struct Case {
    const char* label;
    TreeFiles tree;
    Lines borrowings;
  };
  const std::string fltsim = "[fltsim]\r\nalias=";
  // A lender found below the Aircraft folder keeps that folder's spelling and has the alias part
  // lower-cased; one below the simulator folder is lower-cased from there on. In the chain, the
  // second link's borrower is "Aircraft/b/sound", as the first alias reached it, though B has no
  // aircraft.cfg. In the cycle, b's link back to a is recorded and the reading stops there, so B's
  // own variant adds nothing.
  const std::vector<Case> cases = {
      {"an empty value names the sound folder",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "B\\Sound\\"},
        {"Aircraft/B/sound/sound.cfg", "[fltsim]\r\nengine=1"}},
       {"Aircraft/b/sound <- Aircraft/A/sound"}},
      {"sound.<value>, found in another letter case",
       {{"Aircraft/A/aircraft.cfg", Variant("x")},
        {"Aircraft/A/Sound.X/Sound.CFG", fltsim + "b\\sound"},
        {"Aircraft/B/sound/sound.cfg", ""}},
       {"Aircraft/b/sound <- Aircraft/A/Sound.X"}},
      {"many variants, one folder: read once",
       {{"Aircraft/A/aircraft.cfg", Variant("") + "[fltsim.1]\r\ntitle=W\r\nsound=\r\n"},
        {"Aircraft/A/sound/sound.cfg", fltsim + "b\\sound"},
        {"Aircraft/B/sound/sound.cfg", ""}},
       {"Aircraft/b/sound <- Aircraft/A/sound"}},
      {"bare LF line ends",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", "[fltsim]\nalias=b\\sound\n"},
        {"Aircraft/B/sound/sound.cfg", ""}},
       {"Aircraft/b/sound <- Aircraft/A/sound"}},
      {"below the simulator folder",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "Shared\\Sounds"},
        {"Shared/Sounds/sound.cfg", ""}},
       {"shared/sounds <- Aircraft/A/sound"}},
      {"a chain, each link recorded with its borrower",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "b\\sound"},
        {"Aircraft/B/sound/sound.cfg", fltsim + "c\\sound"},
        {"Aircraft/C/sound/sound.cfg", ""}},
       {"Aircraft/b/sound <- Aircraft/A/sound", "Aircraft/c/sound <- Aircraft/b/sound"}},
      {"a cycle ends",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "b\\sound"},
        {"Aircraft/B/aircraft.cfg", Variant("")},
        {"Aircraft/B/sound/sound.cfg", fltsim + "a\\sound"}},
       {"Aircraft/b/sound <- Aircraft/A/sound", "Aircraft/a/sound <- Aircraft/b/sound"}},
      {"a folder naming itself does not borrow",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "A\\sound"}},
       {}},
      {"every candidate misses, or no alias at all",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "nowhere\\sound"},
        {"Aircraft/B/aircraft.cfg", Variant("")},
        {"Aircraft/B/sound/sound.cfg", "[fltsim]\r\nengine=1"}},
       {}},
      {"a sound folder no variant names is not read",
       {{"Aircraft/A/aircraft.cfg", Variant("x")},
        {"Aircraft/A/sound/sound.cfg", fltsim + "b\\sound"},
        {"Aircraft/B/sound/sound.cfg", ""}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f;
    f.Write(c.tree);
    // Taken before the build to compare with afterwards. The aircraft.cfg files here all have CR
    // LF line ends, so no repair of theirs can disturb the comparison, while one sound.cfg has
    // bare LF and must keep it.
    const std::map<std::string, std::string> before = ReadTree(f.folders.SimFolder);
    f.Build();
    EXPECT_EQ(SoundBorrowings(f), c.borrowings);
    Lines texts;
    for (const std::string& folder : f.inventory.BorrowedSounds()) {
      texts.push_back(Below(f, folder));
    }
    Lines lenders;
    for (const std::string& b : c.borrowings) {
      lenders.push_back(ToLower(b.substr(0, b.find(" <- "))));  // the text form is lower-cased
    }
    // BorrowedSounds must name the same lenders in the same order as the borrowings, one for each
    // link.
    EXPECT_EQ(texts, lenders);
    EXPECT_TRUE(f.inventory.Unreadable().empty());
    EXPECT_EQ(ReadTree(f.folders.SimFolder), before) << "sound.cfg files are only read";
  }
}

#ifndef _WIN32
TEST(AliasLendersTest, DrivesGoThroughTheWinePrefix) {
  struct Case {
    const char* label;
    bool simInPrefix;       // the simulator folder in the prefix's drive_c, or beside the prefix
    std::string lender;     // the alias value, up to the lender's panel or sound folder
    // When the simulator folder lies in the prefix, only whether this is empty matters, since the
    // lender is then expected under the simulator folder's own path.
    std::string lenderRow;  // the lender as the alias reaches it, lower-cased; empty: not followed
  };
  const std::vector<Case> cases = {
      {"a value with a drive", true, "C:\\Sim\\Aircraft\\Cub", "c:/sim/aircraft/cub"},
      {"below the simulator folder's drive", true, "\\Sim\\Aircraft\\Cub", "C:/sim/aircraft/cub"},
      {"a value with a drive, the simulator in no prefix: WINEPREFIX's", false,
       "C:\\Sim\\Aircraft\\Cub", "c:/sim/aircraft/cub"},
      {"a simulator folder in no prefix has no drive", false, "\\Sim\\Aircraft\\Cub", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f;
    const std::string prefix = f.tmp / "prefix";
    MakeWinePrefix(prefix);
    // Has to last through the build: with the simulator folder outside the prefix, drive C is
    // found only through the environment.
    const ScopedWinePrefix environment(prefix);
    const std::string cubSim = prefix + "/drive_c/Sim";
    // Written in every case, also where the alias must not be followed, so that the miss comes
    // from the missing drive and not from a missing lender.
    WriteTree(cubSim,
              {{"Aircraft/Cub/panel/panel.cfg", kC172}, {"Aircraft/Cub/sound/sound.cfg", ""}});
    if (c.simInPrefix) {
      // All three folders move together and before the aircraft is written, so A ends up beside
      // Cub and the walk meets both.
      f.folders.SimFolder = cubSim;
      f.folders.AircraftFolder = cubSim + "/Aircraft";
      f.folders.GaugesFolder = cubSim + "/Gauges";
    }
    f.Write({{"Aircraft/A/aircraft.cfg", Variant("")},
             {"Aircraft/A/panel/panel.cfg", "alias=" + c.lender + "\\panel\r\n" + kOwn},
             {"Aircraft/A/sound/sound.cfg", "alias=" + c.lender + "\\sound"}});
    f.Build();

    const bool followed = !c.lenderRow.empty();
    // Own gauges are listed only when the alias was not followed; the alias flag is set either
    // way.
    std::vector<PanelRow> rows = {{"Aircraft/A/panel", followed ? "" : kOwnList, true}};
    Lines borrowed;
    Lines soundBorrowings;
    if (followed && c.simInPrefix) {
      // A drive path into the simulator folder is the walk's folder: one row, as on Windows.
      rows.push_back({"Aircraft/Cub/panel", kC172List, false});
      borrowed.push_back(ToLower(cubSim) + "/aircraft/cub/panel");
    } else if (followed) {
      // Outside the simulator folder the panel keeps its drive path, "c:/sim/aircraft/cub/panel",
      // and the walk never comes to it.
      rows.push_back({c.lenderRow + "/panel", kC172List, false});
      borrowed.push_back(ToLower(c.lenderRow) + "/panel");
    }
    if (followed && c.simInPrefix) {
      soundBorrowings.push_back(cubSim + "/Aircraft/Cub/sound <- Aircraft/A/sound");
    } else if (followed) {
      // Recorded as the file system reaches it: through the prefix's drive link.
      soundBorrowings.push_back(prefix + "/dosdevices/c:" + ToLower(c.lenderRow).substr(2) +
                                "/sound <- Aircraft/A/sound");
    }
    if (c.simInPrefix && !followed) {
      rows.push_back({"Aircraft/Cub/panel", kC172List, false});
    }
    EXPECT_EQ(PanelRows(f), rows);
    // Compared as recorded and not through Borrowed, which expects lenders below the simulator
    // folder; here one may lie outside it.
    EXPECT_EQ(f.inventory.BorrowedPanels(), borrowed);
    Lines sounds;
    for (const Borrowing& b : f.inventory.SoundBorrowings()) {
      sounds.push_back(b.folder + " <- " + f.Rel(b.borrower));
    }
    EXPECT_EQ(sounds, soundBorrowings);
    EXPECT_TRUE(f.inventory.Unreadable().empty());
  }
}
#endif

// "path: reason" below the simulator folder for every entry the build could not read.
Lines Unread(const InventoryFixture& f) {
  Lines out;
  for (const UnreadEntry& e : f.inventory.Unreadable()) {
    out.push_back(Below(f, e.path) + ": " + e.reason);
  }
  return out;
}

TEST(UnreadableTest, WhatCannotBeReadIsRecordedAndLendersStayBorrowed) {
  struct Case {
    const char* label;
    TreeFiles tree;
    // The operation that fails and the path it fails on, spelled as the build reaches it:
    // lower-cased after "Aircraft" for a lender.
    std::vector<std::pair<FsOp, std::string>> failures;  // below the simulator folder
    Lines unread;
    Lines borrowedPanels;
    Lines soundBorrowings;
  };
  const std::string io = ": Input/output error";
  // When it cannot be told whether a candidate exists, it is recorded both as unread and as
  // borrowed. The search still goes on: for "Shared\panel" the unknown folder below Aircraft and
  // the real one below the simulator folder are both borrowed. A sound.cfg that cannot be read
  // gives no borrowing, as its alias is not known.
  const std::vector<Case> cases = {
      {"a panel.cfg",
       {{"Aircraft/A/panel/panel.cfg", kOwn}},
       {{FsOp::kRead, "Aircraft/A/panel/panel.cfg"}},
       {"Aircraft/A/panel/panel.cfg" + io},
       {},
       {}},
      {"a folder of the walk",
       {{"Aircraft/A/panel/panel.cfg", kOwn}},
       {{FsOp::kList, "Aircraft/A/"}},
       {"Aircraft/A" + io},
       {},
       {}},
      {"a lender's panel.cfg that exists but cannot be opened",
       {{"Aircraft/A/panel/panel.cfg", "alias=z\\panel"}, {"Aircraft/Z/panel/panel.cfg", kC172}},
       {{FsOp::kCanOpen, "Aircraft/z/panel/panel.cfg"},
        {FsOp::kRead, "Aircraft/z/panel/panel.cfg"}},
       {"Aircraft/z/panel/panel.cfg" + io},
       {"aircraft/z/panel"},
       {}},
      {"a panel candidate whose existence is unknown",
       {{"Aircraft/A/panel/panel.cfg", "alias=z\\panel"}},
       {{FsOp::kExists, "Aircraft/z/panel/panel.cfg"}},
       {"Aircraft/z/panel/panel.cfg" + io},
       {"aircraft/z/panel"},
       {}},
      {"an unknown candidate does not hide a later lender",
       {{"Aircraft/A/panel/panel.cfg", "alias=Shared\\panel"}, {"Shared/panel/panel.cfg", kC172}},
       {{FsOp::kExists, "Aircraft/shared/panel/panel.cfg"}},
       {"Aircraft/shared/panel/panel.cfg" + io},
       {"aircraft/shared/panel", "shared/panel"},
       {}},
      {"a sound.cfg that exists",
       {{"Aircraft/A/aircraft.cfg", Variant("")}, {"Aircraft/A/sound/sound.cfg", "alias=b\\sound"}},
       {{FsOp::kRead, "Aircraft/A/sound/sound.cfg"}},
       {"Aircraft/A/sound/sound.cfg" + io},
       {},
       {}},
      {"a sound candidate whose existence is unknown",
       {{"Aircraft/A/aircraft.cfg", Variant("")},
        {"Aircraft/A/sound/sound.cfg", "alias=b\\sound"},
        {"Aircraft/B/sound/sound.cfg", ""}},
       {{FsOp::kExists, "Aircraft/b/sound/sound.cfg"}},
       {"Aircraft/b/sound/sound.cfg" + io},
       {},
       {"Aircraft/b/sound <- Aircraft/A/sound"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f;
    f.Write(c.tree);
    // Wraps the fixture's real file system, so only the listed operations on the listed paths fail
    // and the rest of the build runs as usual.
    FailingFileSystem failing(*f.native);
    for (const auto& [op, path] : c.failures) {
      failing.FailPath(op, f.Sim(path));
    }
    f.Build(failing);
    EXPECT_EQ(Unread(f), c.unread);
    EXPECT_EQ(Borrowed(f), c.borrowedPanels);
    EXPECT_EQ(SoundBorrowings(f), c.soundBorrowings);
  }
}

}  // namespace
}  // namespace hb::test
