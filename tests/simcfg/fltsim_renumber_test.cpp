// RenumberFltsimText, its pieces and its form in place: positional numbering, everything else
// kept.
#include "simcfg/fltsim_renumber.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Runs each text through all three forms of the renumbering and expects one result from them. A
// "[fltsim." header counts only when a "]" follows on its own line; it then takes the next number
// from 0 in order of position, whatever its old suffix was.
TEST(FltsimRenumberTest, Cases) {
  struct Case {
    const char* label;
    std::string text;
    std::string renumbered;
  };
  std::string eleven;
  std::string elevenDone;
  // Old suffixes 3 to 13 become 0 to 10: the headers 10, 11 and 12 shrink to one digit, while 13
  // becomes 10 and keeps two.
  for (int i = 0; i < 11; ++i) {
    eleven += "[fltsim." + std::to_string(i + 3) + "]\r\ntitle=x\r\n";
    elevenDone += "[fltsim." + std::to_string(i) + "]\r\ntitle=x\r\n";
  }
  // The rows on growth matter most to the form in place. "[fltsim.]" needs one byte more for its
  // 0, and "[fltsim.77]" frees one byte when it becomes "[fltsim.0]". One short header after it
  // therefore still fits, but a second one no longer does.
  const std::vector<Case> cases = {
      {"gap after a removed section",
       "[fltsim.0]\r\ntitle=a\r\n[fltsim.2]\r\ntitle=c\r\n[fltsim.3]\r\ntitle=d",
       "[fltsim.0]\r\ntitle=a\r\n[fltsim.1]\r\ntitle=c\r\n[fltsim.2]\r\ntitle=d"},
      {"capitals and odd suffixes", "[FltSim.01]\r\nx=1\r\n[FLTSIM.b]\r\nx=2",
       "[fltsim.0]\r\nx=1\r\n[fltsim.1]\r\nx=2"},
      {"eleven headers, the last two-digit", eleven, elevenDone},
      {"other sections untouched, no dot no number",
       "[General]\r\na=1\r\n[fltsim]\r\nb=2\r\n[fltsim.5]\r\nc=3",
       "[General]\r\na=1\r\n[fltsim]\r\nb=2\r\n[fltsim.0]\r\nc=3"},
      {"inside a comment it takes a number", "// [fltsim.9] old\r\n[fltsim.4]\r\nx=1",
       "// [fltsim.0] old\r\n[fltsim.1]\r\nx=1"},
      {"out of order", "[fltsim.1]\r\na=1\r\n[fltsim.0]\r\nb=2",
       "[fltsim.0]\r\na=1\r\n[fltsim.1]\r\nb=2"},
      {"repeated headers", "[fltsim.0]\r\n[fltsim.0]\r\n[fltsim.2]",
       "[fltsim.0]\r\n[fltsim.1]\r\n[fltsim.2]"},
      {"no ] on its line: kept, no number, later lines kept",
       "[fltsim.3\r\ntitle=a]\r\n[fltsim.7]\r\nb=1", "[fltsim.3\r\ntitle=a]\r\n[fltsim.0]\r\nb=1"},
      {"no ] at all, first in the text", "[fltsim.", "[fltsim."},
      {"several on one line", "[fltsim.4][fltsim.9] x=1\r\n[fltsim.2]",
       "[fltsim.0][fltsim.1] x=1\r\n[fltsim.2]"},
      {"a header without ] before one with it, on one line",
       "[fltsim.5 [fltsim.6]\r\na=1\r\n[fltsim.7", "[fltsim.0]\r\na=1\r\n[fltsim.7"},
      {"line without ] between headers", "[fltsim.1]\r\n[fltsim.x\r\n[fltsim.3]",
       "[fltsim.0]\r\n[fltsim.x\r\n[fltsim.1]"},
      {"a header that grows: written through a copy", "[fltsim.]\r\na=1\r\n[fltsim.]",
       "[fltsim.0]\r\na=1\r\n[fltsim.1]"},
      {"shorter headers make room for a longer one", "[fltsim.77]\r\n[fltsim.]\r\n[fltsim.8]",
       "[fltsim.0]\r\n[fltsim.1]\r\n[fltsim.2]"},
      {"shorter headers, then one that outgrows the room", "[fltsim.77]\r\n[fltsim.]\r\n[fltsim.]",
       "[fltsim.0]\r\n[fltsim.1]\r\n[fltsim.2]"},
      {"no header", "[General]\r\na=1", "[General]\r\na=1"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenumberFltsimText(c.text), c.renumbered) << c.label;
    std::string pieces;
    // Only the joined pieces are compared, so where the text is split is left open. Each view is
    // appended at once and not kept beyond the call.
    RenumberFltsimPieces(c.text, [&](std::string_view piece) { pieces.append(piece); });
    EXPECT_EQ(pieces, c.renumbered) << c.label;
    // The rows are const, so the form in place gets its own copy to change.
    std::string inPlace = c.text;
    RenumberFltsimInPlace(inPlace);
    EXPECT_EQ(inPlace, c.renumbered) << c.label;
  }
}

}  // namespace
}  // namespace hb
