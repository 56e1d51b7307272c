// Letter case and listing order of names in a code page, as Wine 8 showed them: compared and
// sorted by their upper-cased UTF-16 code units, with the few characters Windows does not
// upper-case left in their own place.
#include "platform/name_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/name_pattern.h"
#include "support/code_page_override.h"

namespace hb {
namespace {

TEST(NameCaseTest, TheCodePagesLettersIgnoreCase) {
  struct Row {
    unsigned codePage;
    const char* a;
    const char* b;
    bool equal;
  };
  const Row rows[] = {
      {1252, "Aircraft.CFG", "aircraft.cfg", true},
      {1252, "\xE9t\xE9", "\xC9T\xC9", true},  // été, ÉTÉ
      {1252, "\x8A", "\x9A", true},            // Š, š in 0x80-0x9F, where Latin-1 has none
      {1252, "\xFF", "\x9F", true},            // ÿ, Ÿ
      {1252, "\xE6", "\xC6", true},            // æ, Æ
      {1252, "\xE9", "e", false},
      {1252, "\xB5", "M", false},     // µ joins no Greek capital
      {1252, "\x81", "\x8D", false},  // both unassigned: each is only itself
      {1252, "\x81", "\x81", true},
      {1250, "\xE8", "\xC8", true},   // č, Č
      {1251, "\xE0", "\xC0", true},   // а, А
      {1253, "\xF3", "\xD3", true},   // σ, Σ
      {1253, "\xF2", "\xD3", false},  // final ς stays itself
      {1254, "\xFD", "I", false},     // dotless ı stays itself
      {1254, "\xFE", "\xDE", true},   // ş, Ş
  };
  for (const Row& row : rows) {
    const NameCase names(row.codePage);
    EXPECT_EQ(names.Equal(row.a, row.b), row.equal) << row.codePage << " " << row.a << " " << row.b;
    EXPECT_EQ(names.Equal(row.b, row.a), row.equal) << row.codePage << " " << row.b << " " << row.a;
  }
}

TEST(NameCaseTest, ListingOrderIsThatOfUpperCasedUtf16Units) {
  // The order in which Wine listed these names in code page 1252. Byte order would put Š
  // (0x8A) before the letters with accents, and Ÿ (0x9F) before ÿ (0xFF).
  const std::vector<std::string> wineOrder = {"a",    "B",    "b",    "i",         "x",
                                              "z",    "_",    "\xB5", "\xE0",      "\xC6",
                                              "\xE6", "\xC8", "\xE9", "\xE9t\xE9", "\xC9T\xC9\x32",
                                              "\xDF", "\x8A", "\x9A", "\xFF",      "\x9F",
                                              "\x8E", "\x9E", "\x83", "\x80"};
  const test::CodePageOverride codePage(1252);
  std::vector<std::string> names = wineOrder;
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  std::sort(names.begin(), names.end(), NtfsNameLess);
  EXPECT_EQ(names, wineOrder);

  std::vector<DirEntry> entries;
  for (const char* name : {"\xE9", "..", "\xC9T\xC9", ".", "E"}) {
    entries.push_back({name, 0, false, {}});
  }
  SortLikeNtfs(entries);
  std::vector<std::string> sorted;
  for (const DirEntry& entry : entries) {
    sorted.push_back(entry.name);
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{".", "..", "E", "\xE9", "\xC9T\xC9"}));
}

TEST(NameCaseTest, PatternsIgnoreTheCodePagesLetterCase) {
  const test::CodePageOverride codePage(1252);
  struct Row {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Row rows[] = {
      {"Texture.\xE9t\xE9", "TEXTURE.\xC9T\xC9", true},
      {"Texture.\xE9t\xE9", "*.\xC9*", true},
      {"\x9A.bmp", "\x8A.*", true},
      {"\x80.txt", "?.txt", true},
      {"\xE9t\xE9", "ete", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MatchesNamePattern(row.name, row.pattern), row.matches)
        << row.name << " " << row.pattern;
  }
}

}  // namespace
}  // namespace hb
