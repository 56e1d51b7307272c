// The code page of a locale, and conversions that refuse what they cannot carry.
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(CodePageTest, TheLocalesLanguagePicksTheSingleBytePage) {
  struct Row {
    const char* locale;
    unsigned codePage;
  };
  const Row rows[] = {
      {"en_US.UTF-8", 1252}, {"de_DE", 1252}, {"C", 1252},           {"", 1252},
      {"cs_CZ.UTF-8", 1250}, {"pl_PL", 1250}, {"ru_RU.UTF-8", 1251}, {"sr_RS@latin", 1250},
      {"el_GR.UTF-8", 1253}, {"tr_TR", 1254}, {"he_IL", 1255},       {"ar_EG", 1256},
      {"lt_LT.UTF-8", 1257}, {"vi_VN", 1258}, {"ja_JP.UTF-8", 1252}, {"zh_CN.GB18030", 1252},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CodePageForLocale(r.locale), r.codePage) << r.locale;
  }
}

TEST(CodePageTest, ConversionsRoundTripAndRefuseWhatTheyCannotCarry) {
  // "été", "Š", "€" and "’" in Windows-1252; the last three live in 0x80-0x9F, where Latin-1
  // has control characters.
  const std::string ansi = "\xE9t\xE9 \x8A \x80 \x92";
  const std::string utf8 = "\xC3\xA9t\xC3\xA9 \xC5\xA0 \xE2\x82\xAC \xE2\x80\x99";
  EXPECT_EQ(Utf8FromAnsi(ansi, 1252), utf8);
  EXPECT_EQ(AnsiFromUtf8(utf8, 1252), ansi);
  EXPECT_EQ(Utf8FromAnsi("\xC8", 1250), "\xC4\x8C");  // Č
  EXPECT_EQ(Utf8FromAnsi("", 1252), "");

  EXPECT_EQ(AnsiFromUtf8("\xE2\x82", 1252), std::nullopt);      // cut short
  EXPECT_EQ(AnsiFromUtf8("\xC4\x8C", 1252), std::nullopt);      // Č is not in 1252
  EXPECT_EQ(AnsiFromUtf8("\xE6\x97\xA5", 1252), std::nullopt);  // 日
  EXPECT_EQ(Utf8FromAnsi("\x81", 1252), std::nullopt);          // unassigned in 1252
  EXPECT_EQ(Utf8FromAnsi("\xAA", 1253), std::nullopt);          // unassigned in 1253
  EXPECT_EQ(AnsiFromUtf8("\xC2\x81", 1252), std::nullopt);      // U+0081 is no character of 1252
}

TEST(CodePageTest, EveryChosenPageKeepsTheLastLetterBothWays) {
  // A name ending in a letter beyond ASCII, in each page CodePageForLocale can choose; 1255 and
  // 1258 compose characters, so a converter that is not flushed drops the last one.
  struct Row {
    unsigned codePage;
    std::string ansi;
    std::string utf8;
  };
  const Row rows[] = {
      {1250, "Let \xE8", "Let \xC4\x8D"},                                // č
      {1251, "\xD1\xE0\xEC \xE6", "\xD0\xA1\xD0\xB0\xD0\xBC \xD0\xB6"},  // Сам ж
      {1252, "Caf\xE9", "Caf\xC3\xA9"},                                  // é
      {1253, "\xC1\xE5 \xEB", "\xCE\x91\xCE\xB5 \xCE\xBB"},              // Αε λ
      {1254, "Ku\xFE", "Ku\xC5\x9F"},                                    // Kuş
      {1255, "\xEE\xE8 \xF9", "\xD7\x9E\xD7\x98 \xD7\xA9"},              // מט ש
      {1256, "\xD8\xC7 \xDA", "\xD8\xB7\xD8\xA7 \xD8\xB9"},              // طا ع
      {1257, "L\xEBk \xFE", "L\xC4\x97k \xC5\xBE"},                      // Lėk ž
      {1258, "M\xE1y bay \xD0\xE0", "M\xC3\xA1y bay \xC4\x90\xC3\xA0"},  // Máy bay Đà
      {1258, "\xE0", "\xC3\xA0"},                                        // à alone
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Utf8FromAnsi(r.ansi, r.codePage), r.utf8) << r.codePage;
    EXPECT_EQ(AnsiFromUtf8(r.utf8, r.codePage), r.ansi) << r.codePage;
  }
}

}  // namespace
}  // namespace hb
