// The code page of a locale, and conversions that refuse what they cannot carry.
#include "platform/code_page.h"

#include <locale.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/system_code_page.h"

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

TEST(CodePageTest, TheLocaleGetsThePageWine8Reports) {
  // GetACP under Wine 8 with LANG set to each of these (the locale installed), as it reported.
  struct Row {
    const char* locale;
    unsigned codePage;
  };
  const Row rows[] = {
      {"az_AZ.UTF-8", 1252},       {"az.UTF-8", 1254},     {"bs_BA.UTF-8", 1252},
      {"bs.UTF-8", 1250},          {"sr_RS.UTF-8", 1252},  {"sr_RS.UTF-8@latin", 1250},
      {"sr_ME.UTF-8", 1252},       {"uz_UZ.UTF-8", 1252},  {"uz_UZ.UTF-8@cyrillic", 1251},
      {"yi_US.UTF-8", 1252},       {"tg_TJ.UTF-8", 1251},  {"th_TH.UTF-8", 874},
      {"kk_KZ.UTF-8", 65001},      {"ka_GE.UTF-8", 65001}, {"hy_AM.UTF-8", 65001},
      {"be_BY.UTF-8@latin", 1252}, {"el_CY.UTF-8", 1252},  {"ru_UA.UTF-8", 1252},
      {"el_GR.UTF-8@euro", 1253},  {"vi_VN.utf8", 1258},   {"iw_IL.UTF-8", 1252},
      {"ja_JP.UTF-8", 1252},  // Wine says 932; double-byte pages are not carried
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CodePageForLocale(r.locale), r.codePage) << r.locale;
  }
}

#ifndef _WIN32
TEST(CodePageTest, ALocaleThatIsNotInstalledGets1252AsUnderWine) {
  // Wine 8 under LANG=vi_VN.UTF-8 without that locale installed reports 1252 and en-US.
  const char* const uninstalled = "xx_YY.UTF-8";
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved != nullptr ? saved : "";
  setenv("LC_ALL", uninstalled, 1);
  const unsigned codePage = LocaleCodePage();
  setenv("LC_ALL", "vi_VN.UTF-8", 1);
  const locale_t vietnamese = newlocale(LC_CTYPE_MASK, "vi_VN.UTF-8", static_cast<locale_t>(0));
  const unsigned vietnameseCodePage = LocaleCodePage();
  if (saved != nullptr) {
    setenv("LC_ALL", savedValue.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  EXPECT_EQ(codePage, 1252u);
  EXPECT_EQ(vietnameseCodePage, vietnamese != static_cast<locale_t>(0) ? 1258u : 1252u);
  if (vietnamese != static_cast<locale_t>(0)) {
    freelocale(vietnamese);
  }
}
#endif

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
  // 1258 compose characters, so a converter that is not flushed drops the last one. The 1255 and
  // 1258 names are what Wine 8 (ACP 1255, 1258) stores on disk in UTF-8 for these bytes, and lists
  // back byte for byte.
  struct Row {
    unsigned codePage;
    std::string ansi;
    std::string utf8;
  };
  const Row rows[] = {
      {874, "\xA1\xA2", "\xE0\xB8\x81\xE0\xB8\x82"},                     // กข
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
      {65001, "\xD5\xA2", "\xD5\xA2"},  // Armenian բ: UTF-8 is its own ANSI text
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Utf8FromAnsi(r.ansi, r.codePage), r.utf8) << r.codePage;
    EXPECT_EQ(AnsiFromUtf8(r.utf8, r.codePage), r.ansi) << r.codePage;
  }
}

}  // namespace
}  // namespace hb
