// Byte text: the line-reading rule, the joined text, the line-ending repair, lower-casing.
#include "platform/byte_text.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

using Lines = std::vector<std::string>;

TEST(ByteTextTest, LineReadingRule) {
  struct Case {
    const char* label;
    std::string bytes;
    Lines lines;
  };
  // CR ends a line, alone or with the LF after it. In "a\r\r\n" the first CR ends "a" and the CR
  // LF ends an empty line. The text with a NUL needs its length of 3, or the string would stop at
  // the NUL.
  const std::vector<Case> cases = {
      {"empty file has no lines", "", {}},
      {"last line ends at the end", "a", {"a"}},
      {"final line end adds no empty line", "a\r\n", {"a"}},
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"lone CR ends a line", "a\rb", {"a", "b"}},
      {"lone LF stays inside the line", "a\nb\n", {"a\nb\n"}},
      {"empty lines are kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"CR then CR LF", "a\r\r\n", {"a", ""}},
      {"only a line end", "\r\n", {""}},
      {"NUL bytes are characters", std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.label;
  }
}

TEST(ByteTextTest, JoinedTextDropsLeadingEmptyLinesOnly) {
  // Line ends go between lines only, so the joined text does not end with one unless its last line
  // is empty.
  EXPECT_EQ(JoinLines({"", "", "a", "", "b"}), "a\r\n\r\nb");
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({"", ""}), "");
  for (const std::string bytes :
       {"\r\n\r\n[fltsim.0]\r\ntitle=x\r\n", "a\rb\r\n\r\n", "x\ny", ""}) {
    EXPECT_EQ(JoinedText(bytes), JoinLines(SplitLines(bytes))) << bytes;
  }
}

TEST(ByteTextTest, JoinedPartIsTheJoinedTextWhereNoCopyIsNeeded) {
  struct Case {
    std::string bytes;
    bool piece;  // joining gives a piece of the bytes
  };
  // Joining "a\rb" puts CR LF where a single CR stood, so no piece of the bytes matches. The CR of
  // "a\r" is only dropped, which leaves a piece. "\r\r\n" gives no part although its two empty
  // lines join to nothing, so a missing part does not mean there is text.
  const std::vector<Case> cases = {
      {"", true},
      {"a", true},
      {"a\r\n", true},
      {"a\r\n\r\n", true},
      {"\r\n\r\n[fltsim.0]\r\ntitle=x\r\n", true},
      {"\r\n", true},
      {"\r\n\r", true},
      {"a\r", true},
      {"\r", true},
      {"x\ny\n", true},
      {"a\r\n\nb\r\n", true},
      {"a\rb", false},
      {"a\r\rb", false},
      {"\r\r\n", false},
      {"a\r\n\r\r\n", false},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> part = JoinedPart(c.bytes);
    ASSERT_EQ(part.has_value(), c.piece) << c.bytes;
    if (part) {
      EXPECT_EQ(std::string(*part), JoinedText(c.bytes)) << c.bytes;
      // A part that is not empty lies inside the given bytes, so it can be used only as long as
      // they live.
      EXPECT_TRUE(part->empty() || (part->data() >= c.bytes.data() &&
                                    part->data() + part->size() <= c.bytes.data() + c.bytes.size()))
          << c.bytes;
    }
  }
}

TEST(ByteTextTest, RepairTurnsBareLineFeedsIntoCrLf) {
  bool hadBareLf = false;
  // No CR ends a line here, so the whole text is one line, and its last LF is kept and becomes CR
  // LF.
  EXPECT_EQ(RepairedText("a\nb\n", hadBareLf), "a\r\nb\r\n");
  EXPECT_TRUE(hadBareLf);
  // Mixed files come out as the joined text: leading empty lines gone.
  EXPECT_EQ(RepairedText("\r\n\r\nx\ny\r\nz\r\n", hadBareLf), "x\r\ny\r\nz");
  EXPECT_TRUE(hadBareLf);
  // The flag is still true from the call before, so this also shows that each call sets it anew.
  EXPECT_EQ(RepairedText("a\r\nb", hadBareLf), "a\r\nb");
  EXPECT_FALSE(hadBareLf);
  // A line of a bare LF alone is no empty line, and lone CRs still end lines.
  EXPECT_EQ(RepairedText("\r\n\n\rx\r\n\n", hadBareLf), "\r\n\r\nx\r\n\r\n");
  // The lines were empty, LF, x and LF. The first is dropped, the others are joined with CR LF,
  // and each LF inside them becomes CR LF.
  EXPECT_TRUE(hadBareLf);
}

TEST(ByteTextTest, LowerCasingTouchesAToZOnly) {
  // "[" and "@" are the neighbours of Z and A, so a range one too wide would show here.
  EXPECT_EQ(ToLower("AZaz[]@\xC4\xD6"), "azaz[]@\xC4\xD6");
  EXPECT_TRUE(EqualsNoCase("Aircraft.CFG", "aircraft.cfg"));
  EXPECT_FALSE(EqualsNoCase("\xC4", "\xE4"));
}

TEST(ByteTextTest, TrimmingAndReplacing) {
  // Only spaces are trimmed, so the tab stops the trimming at the end.
  EXPECT_EQ(TrimSpaces("  a\t "), "a\t");
  EXPECT_EQ(TrimBlanks(" \ta b\t "), "a b");
  EXPECT_EQ(RemoveAll("xabyabz", "ab"), "xyz");
  // The search goes on after the replaced text: the first two letters become "b" and the third
  // stays.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
}

TEST(ByteTextTest, ValueAfterKeyBlanksAndEquals) {
  constexpr std::size_t kNone = std::string_view::npos;
  struct Case {
    std::string text;
    std::string key;
    std::size_t valueAt;
  };
  // The result is the index just after the "=", with blanks behind it left in the value. In "title
  // \t = x" the "=" is at 8, so the value starts at 9 with a space.
  const std::vector<Case> cases = {
      {"title=x", "title", 6},
      {"title \t = x", "title", 9},
      {"title=", "title", 6},
      {"title x\r\ntitle=y", "title", 15},  // the first occurrence with an "=" counts
      {"subtitle=x", "title", 9},           // the end of a longer key counts too
      {"title\r=x", "title", kNone},        // only spaces and tabs may come between
      {"TITLE=x", "title", kNone},          // bytes match exactly
      {"title", "title", kNone},
      {"=x", "", kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindValueAfterKey(c.text, c.key), c.valueAt) << c.text;
  }
}

}  // namespace
}  // namespace hb
