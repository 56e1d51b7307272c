// The short names Wine makes for long names on a POSIX disk, against what Wine itself reported.
#ifndef _WIN32

#include "platform/posix/short_name.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(ShortNameTest, MadeAsWineMakesThem) {
  struct Case {
    const char* diskName;  // UTF-8, as Wine stores the long name
    const char* shortName;
  };
  // What Wine 8's GetShortPathNameW reports for a folder of each name in a fresh prefix.
  const Case cases[] = {
      {"Lender Cub", "LEND~U4J"},
      {"Lender Cub2", "LEND~DLU"},
      {"a b", "A_B~~GOE"},
      {"Cessna 172 Skyhawk", "CESS~1IN"},
      {"lowercase", "LOWE~HHW"},
      {"ABCDEFGHI", "ABCD~GDH"},
      {"Lend+1", "LEND~4DS"},
      {"a!b#c$d%e&f(g)h", "A!B#~QXJ"},
      {".hidden", "_HID~45N"},
      {".ab", "_AB~~WA3"},
      {"..abc", "_~~~~G3X.ABC"},
      {"x.y.z", "X_Y~~JTF.Z"},
      {"a.b.c.d", "A_B_~YUB.D"},
      {"x~y.long", "X_Y~~P0J.LON"},
      {"abc.defg", "ABC~~AWO.DEF"},
      {"abcdefgh.ijkl", "ABCD~AJN.IJK"},
      {"Lend.1234", "LEND~VQT.123"},
      {"ABCDEFGH.IJ K", "ABCD~000.IJ_"},
      {"ab cd.e f", "AB_C~TRP.E_F"},
      {"M\xC3\xA1y bay \xC4\x90\xC3\xA0", "M_Y_~BB5"},  // Máy bay Đà
      {"\xC3\xBC"
       "ber",
       "_BER~NVX"},  // über
      {"\xC3\x89"
       "CRAN panel",
       "_CRA~XWY"},                                                              // ÉCRAN panel
      {"\xD0\xA1\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBB\xD1\x91\xD1\x82", "____~PYK"},  // Самолёт
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80",
       "____~TDA"},                     // 日本語フォルダ
      {"\xC4\xB0stanbul", "_STA~0DL"},  // İstanbul
      {"\xC7\x85"
       "emal",
       "_EMA~KTL"},                           // ǅemal
      {"\xF0\x9D\x94\xB8 math", "___M~2SM"},  // 𝔸 math
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WineShortName(c.diskName), c.shortName) << c.diskName;
    EXPECT_TRUE(HasShortNameShape(c.shortName)) << c.shortName;
  }
}

TEST(ShortNameTest, AValidShortNameIsItsOwn) {
  // Wine reports each of these unchanged, letter case and all.
  for (const char* name : {"lend.zs", "Lender.ZS", "ab~1", "el31iEl", "ABCDEFGH.TXT", "LENDER"}) {
    EXPECT_EQ(WineShortName(name), "") << name;
  }
  EXPECT_EQ(WineShortName("\xC9"
                          "cran"),
            "")
      << "not UTF-8";
  for (const char* name : {"LENDER~1", "LEND~U4", "LEND~U4J.", "LEND~U4J.ABCD", "LENDU4J~"}) {
    EXPECT_FALSE(HasShortNameShape(name)) << name;
  }
}

}  // namespace
}  // namespace hb

#endif
