// CutSection and CutSectionInPlace: which copy of a section goes, and when there is nothing to cut.
#include "simcfg/section_cut.h"

#include <gtest/gtest.h>

#include <optional>

namespace hb {
namespace {

// Checks both forms against the same rows. The occurrence counts equal copies of the section from
// 0, so 1 in the third row removes the second copy of a and leaves the "x=1" that follows it.
TEST(SectionCutTest, Cases) {
  struct Case {
    const char* label;
    std::string text;
    std::string section;
    std::size_t occurrence;
    std::optional<std::string> cut;  // nullopt: nothing is cut
  };
  const std::string a = "[fltsim.0]\r\ntitle=A\r\n";
  const std::string b = "[fltsim.1]\r\ntitle=B";
  const std::vector<Case> cases = {
      {"the only copy", "[General]\r\n" + a + b, a, 0, "[General]\r\n" + b},
      {"the last section, up to the end", a + b, b, 0, a},
      {"the second of two equal copies", a + b + "\r\n" + a + "x=1", a, 1, a + b + "\r\nx=1"},
      {"fewer copies than asked for", a + b, a, 1, std::nullopt},
      {"the section is no longer there", b, a, 0, std::nullopt},
      {"an empty section cuts nothing", a + b, "", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // The marker shows that a call which finds nothing leaves its output as it was, and does not
    // clear it.
    std::string cut = "untouched";
    const bool found = CutSection(c.text, c.section, c.occurrence, cut);
    EXPECT_EQ(found, c.cut.has_value()) << c.label;
    EXPECT_EQ(cut, c.cut.value_or("untouched")) << c.label;
    // With nothing to cut, the form in place must answer false and keep the text whole, hence the
    // fallback to c.text below.
    std::string inPlace = c.text;
    EXPECT_EQ(CutSectionInPlace(inPlace, c.section, c.occurrence), c.cut.has_value()) << c.label;
    EXPECT_EQ(inPlace, c.cut.value_or(c.text)) << c.label;
  }
}

}  // namespace
}  // namespace hb
