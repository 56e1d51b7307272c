// Names and paths Wine lists but cannot open. Each row is what Wine 8 answered in a fresh prefix
// when a Win32 program listed a folder holding the name (FindFirstFileW) and opened it
// (CreateFileW, CreateFileA).
#include "platform/wine_unopenable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb {
namespace {

TEST(WineUnopenableTest, NamesAsWineOpensThem) {
  struct Fact {
    std::string name;
    std::string device;  // the device Wine opened instead, if any
    bool opens;          // Wine opened the file itself
  };
  const std::vector<Fact> facts = {
      // Error 6, invalid handle: the console, with no console to open.
      {"con", "CON", false},
      {"CON.AIR", "CON", false},
      {"con.txt", "CON", false},
      {"con .txt", "CON", false},
      {"conin$", "CONIN$", false},
      {"conout$", "CONOUT$", false},
      // Opened as a character device (GetFileType 2), not the file.
      {"nul", "NUL", false},
      {"nul.air", "NUL", false},
      {"Nul.Cfg", "NUL", false},
      {"aux", "AUX", false},
      {"aux.d", "AUX", false},
      {"com1", "COM1", false},
      // Error 2: a device the prefix does not have.
      {"com9", "COM9", false},
      {"COM5.gau", "COM5", false},
      {"prn", "PRN", false},
      {"lpt1", "LPT1", false},
      {"lpt9", "LPT9", false},
      // Plain files.
      {"com0", "", true},
      {"com10", "", true},
      {"comdir", "", true},
      {"clock$", "", true},
      {"console.cfg", "", true},
      {"a:b.gau", "", true},
      // Listed with the character, refused when opened: error 123, and error 3 for "\".
      {"a\"b.gau", "", false},
      {"a*b.gau", "", false},
      {"a<b.gau", "", false},
      {"a>b.gau", "", false},
      {"a?b.gau", "", false},
      {"a|b.gau", "", false},
      {"a\\b.gau", "", false},
      // Listed, then "not found": Wine drops the dot or space at the end of a name it opens.
      {"trail.", "", false},
      {"trail.gau.", "", false},
      {"trail space ", "", false},
  };
  for (const Fact& fact : facts) {
    SCOPED_TRACE(fact.name);
    EXPECT_EQ(DeviceNameOf(fact.name), fact.device);
    EXPECT_EQ(WhyWineCannotOpenName(fact.name).empty(), fact.opens)
        << WhyWineCannotOpenName(fact.name);
  }
}

TEST(WineUnopenableTest, OnlyTheLastComponentAndTheLengthCount) {
  // "con.dir\x.txt" opened the file; CreateFileA opened a path of 260 characters and refused one
  // of 261 with error 206, where CreateFileW opened both.
  EXPECT_EQ(WhyWineCannotOpenPath("Z:\\tree\\con.dir\\x.txt"), "");
  EXPECT_NE(WhyWineCannotOpenPath("Z:\\tree\\con.dir"), "");
  const std::string folder = "C:\\" + std::string(240, 'd') + "\\";
  const std::string at260 = folder + std::string(260 - folder.size(), 'g');
  EXPECT_EQ(WhyWineCannotOpenPath(at260), "");
  EXPECT_EQ(WhyWineCannotOpenPath(at260 + "g"),
            "its path is 261 characters long as Wine spells it, more than the 260 a simulator "
            "can open");
}

}  // namespace
}  // namespace hb
