// ParseAircraftCfgText: which lines are aircraft headers, where each section is cut, and the
// nine keys of a row.
#include "inventory/cfg_readers.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// The title and the exact text, line ends included, that one row is expected to have.
struct Section {
  std::string title;
  std::string text;
};

TEST(AircraftCfgTextTest, SectionsAndTitles) {
  struct Case {
    const char* label;
    std::string joined;
    std::vector<Section> rows;
  };
  // A header line must be the bracketed name alone, in either letter case, with nothing but spaces
  // around it. A line that fails this stays in the section above as plain text: in the case with
  // the comment and the tab, three title lines end up in one section and the first, A, is the
  // row's title.
  const std::vector<Case> cases = {
      {"no header at all", "title=x\r\nsim=y", {}},
      {"only other headers", "[General]\r\ntitle=x\r\n[Views]\r\neye=1", {}},
      {"empty text", "", {}},
      {"header in capitals, and one without dot or number",
       "[FLTSIM.2]\r\ntitle=A\r\n[fltsim]\r\ntitle=B",
       {{"A", "[FLTSIM.2]\r\ntitle=A\r\n"}, {"B", "[fltsim]\r\ntitle=B"}}},
      {"section ends before the next header of any kind",
       "[General]\r\na=1\r\n[fltsim.0]\r\ntitle=A\r\n\r\n[Views]\r\ntitle=V",
       {{"A", "[fltsim.0]\r\ntitle=A\r\n\r\n"}}},
      {"spaces around a header line belong to it",
       "  [fltsim.0]  \r\ntitle=A",
       {{"A", "  [fltsim.0]  \r\ntitle=A"}}},
      {"a comment after the ] or a tab before the [ is no header",
       "[fltsim.0]\r\ntitle=A\r\n[fltsim.1] // old\r\ntitle=B\r\n\t[fltsim.2]\r\ntitle=C",
       {{"A", "[fltsim.0]\r\ntitle=A\r\n[fltsim.1] // old\r\ntitle=B\r\n\t[fltsim.2]\r\ntitle=C"}}},
      {"a section without title is a row with an empty Title",
       "[fltsim.0]\r\nsim=x\r\n[fltsim.1]\r\ntitle=B",
       {{"", "[fltsim.0]\r\nsim=x\r\n"}, {"B", "[fltsim.1]\r\ntitle=B"}}},
      {"two identical headers each get their own section",
       "[fltsim.0]\r\ntitle=A\r\n[fltsim.0]\r\ntitle=B",
       {{"A", "[fltsim.0]\r\ntitle=A\r\n"}, {"B", "[fltsim.0]\r\ntitle=B"}}},
      {"a header's text quoted earlier does not move the cut",
       "[General]\r\nnote=see [fltsim.1] below\r\n[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B",
       {{"A", "[fltsim.0]\r\ntitle=A\r\n"}, {"B", "[fltsim.1]\r\ntitle=B"}}},
      {"a ] inside the brackets is not the last character", "[fltsim.0]x]\r\ntitle=A", {}},
  };
  for (const Case& c : cases) {
    const std::vector<AircraftEntry> rows = ParseAircraftCfgText("F", c.joined);
    // ASSERT, since the loop below uses one index for both lists.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.label;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].Title, c.rows[i].title) << c.label << " row " << i;
      EXPECT_EQ(rows[i].SectionText, c.rows[i].text) << c.label << " row " << i;
      EXPECT_EQ(rows[i].Folder, "F") << c.label;
      // The section must be one unbroken piece of the input, not a text put together again from
      // its lines.
      EXPECT_NE(c.joined.find(rows[i].SectionText), std::string::npos) << c.label;
    }
  }
}

// The keys match whatever their letter case, as TITLE shows. Model and Sound are not set in the
// expected row, because a key with nothing after its equals sign reads as empty.
TEST(AircraftCfgTextTest, NineKeysOfASection) {
  const std::string joined =
      "[fltsim.0]\r\nTITLE=Skyhawk XP\r\nsim=c172\r\nmodel=\r\npanel=IFR\r\nsound=\r\n"
      "texture=Red\r\nchecklist=c172_check\r\nkb_checklists=c172_kbc\r\nkb_reference=c172_ref";
  const std::vector<AircraftEntry> rows = ParseAircraftCfgText("C:\\FS\\Aircraft\\C172", joined);
  ASSERT_EQ(rows.size(), 1u);
  AircraftEntry expected;
  expected.Folder = "C:\\FS\\Aircraft\\C172";
  expected.Title = "Skyhawk XP";
  expected.Sim = "c172";
  expected.Panel = "IFR";
  expected.Texture = "Red";
  expected.Checklist = "c172_check";
  expected.KbChecklists = "c172_kbc";
  expected.KbReference = "c172_ref";
  // The only section starts at the first character and no header follows, so its text is the whole
  // input.
  expected.SectionText = joined;
  EXPECT_EQ(rows[0], expected);
}

// A key missing from one section must not be filled from its neighbour: the first row has no
// texture although the second has one, and the second has no sim although the first does.
TEST(AircraftCfgTextTest, EachRowReadsItsOwnSectionOnly) {
  const std::vector<AircraftEntry> rows = ParseAircraftCfgText(
      "F", "[fltsim.0]\r\ntitle=A\r\nsim=a\r\n[fltsim.1]\r\ntitle=B\r\ntexture=b");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Texture, "");
  EXPECT_EQ(rows[1].Sim, "");
  EXPECT_EQ(rows[1].Texture, "b");
}

// The rows of a file share their sections' text: a row kept after the others and the text they
// were read from are gone still holds its own section, and nothing of the text between sections.
TEST(AircraftCfgTextTest, ARowOutlivesTheRowsAndTheTextItWasReadWith) {
  std::string joined = "[fltsim.0]\r\ntitle=A\r\n[General]\r\nx=1\r\n[fltsim.1]\r\ntitle=B";
  std::vector<AircraftEntry> rows = ParseAircraftCfgText("F", joined);
  ASSERT_EQ(rows.size(), 2u);
  // Copied before the others are destroyed, so from here on this row alone has to keep the section
  // text alive.
  const AircraftEntry kept = rows[1];
  rows.clear();
  rows.shrink_to_fit();
  // Overwrites the text at its old length, so a row that merely pointed into the caller's string
  // would now read x's instead of its section.
  joined.assign(joined.size(), 'x');
  // The [General] section between the two aircraft belongs to neither row, so the kept text starts
  // at its own header.
  EXPECT_EQ(kept.SectionText, std::string_view("[fltsim.1]\r\ntitle=B"));
  EXPECT_EQ(kept.Title, "B");
}

}  // namespace
}  // namespace hb
