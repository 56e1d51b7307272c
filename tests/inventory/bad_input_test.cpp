// Hostile files and folders: the walk goes on past each one, and the rows are what they should be.
#include <gtest/gtest.h>

#include <functional>

#include "inventory/inventory.h"
#include "inventory_fixture.h"
#include "platform/byte_text.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

// The same size and seed give the same bytes, so a failing run can be repeated. The length is a
// minimum: a piece is appended whole, so with 199,999 bytes present the seven characters of
// "[fltsim" end the text at 200,006.
std::string Garbage(std::size_t size, unsigned seed) {
  // Bytes of every value, with the characters the readers look for mixed in.
  static const std::string kPieces[] = {
      "[fltsim", "]",      "\r",     "\n", "\r\n", "=",
      "gauge0",  "title=", "alias=", "!",  ",",    std::string(1, '\0')};
  std::string out;
  unsigned x = seed;
  while (out.size() < size) {
    // Unsigned arithmetic wraps by definition, so the overflow here is well defined.
    x = x * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the choice is made from the
    // higher ones.
    const unsigned r = x >> 16;
    if (r % 4 == 0) {
      out += kPieces[r % std::size(kPieces)];
    } else {
      out += static_cast<char>(r & 0xFF);
    }
  }
  return out;
}

// One hostile tree and its verdict. The tree is a function, so the texts of many megabytes are
// built when their case runs and not all at once. An empty fail means that the file system works
// normally, and check runs after the build.
struct Case {
  const char* label;
  std::function<TreeFiles()> tree;
  std::function<void(InventoryFixture&, FailingFileSystem&)> fail;
  std::function<void(const InventoryFixture&)> check;
};

TEST(BadInputTest, TheWalkGoesOnAndRowsAreAsDecided) {
  const std::vector<Case> cases = {
      {"binary garbage and NUL bytes",
       [] {
         return TreeFiles{{"Aircraft/A/aircraft.cfg", Garbage(200000, 1)},
                          {"Aircraft/A/panel/panel.cfg", Garbage(200000, 2)}};
       },
       nullptr,
       [](const InventoryFixture& f) {
         const std::string joined = JoinedText(ReadBytes(f.Sim("Aircraft/A/aircraft.cfg")));
         // The last row belongs to the sentinel, whose text is not in this file. Writing the bound
         // as i + 1 < count also keeps it right for a count of zero, where count - 1 would wrap
         // round.
         for (std::size_t i = 0; i + 1 < f.inventory.AircraftCount(); ++i) {
           EXPECT_NE(joined.find(f.inventory.AircraftTable()[i].SectionText), std::string::npos);
         }
         EXPECT_GE(f.inventory.PanelCount(), 1u);
       }},
      {"a 50 MB aircraft.cfg with more sections than 16 bits count",
       [] {
         std::string cfg = "[General]\r\natc_type=Big\r\n";
         // 12 + 1200 + 2 bytes make 1,214 a section; with its header and title lines a section
         // comes to about 1,250, and 40,000 of them to about 50 MB.
         const std::string filler = "description=" + std::string(1200, 'd') + "\r\n";
         for (int i = 0; i < 40000; ++i) {
           cfg += "[fltsim." + std::to_string(i) + "]\r\ntitle=Big " + std::to_string(i) + "\r\n" +
                  filler;
         }
         return TreeFiles{{"Aircraft/A/aircraft.cfg", cfg}};
       },
       nullptr,
       [](const InventoryFixture& f) {
         // 40,000 sections and the sentinel. Index 39,999 is beyond 32,767, so a signed 16-bit row
         // number would fail here.
         ASSERT_EQ(f.inventory.AircraftCount(), 40001u);
         EXPECT_EQ(f.inventory.AircraftTable()[39999].Title, "Big 39999");
         EXPECT_EQ(f.frontend.list.size(), 40001u);
       }},
      {"a panel.cfg with 100,000 gauge lines",
       [] {
         std::string panel = "[Window00]\r\n";
         for (int i = 0; i < 100000; ++i) {
           panel += "gauge" + std::to_string(10 + i % 91) + "=g" + std::to_string(i) + "!n\r\n";
         }
         return TreeFiles{{"Aircraft/A/panel/panel.cfg", panel}};
       },
       nullptr,
       [](const InventoryFixture& f) {
         ASSERT_EQ(f.inventory.PanelCount(), 1u);
         const std::string& list = f.inventory.PanelTable()[0].GaugeList;
         // rfind with position 0 tests for a prefix without searching the rest of a very long
         // list.
         EXPECT_EQ(list.rfind("g0!\r\n", 0), 0u);
         EXPECT_NE(list.find("\r\ng99999!\r\n"), std::string::npos);
       }},
      {"a header line of 1 MB",
       [] {
         return TreeFiles{{"Aircraft/A/aircraft.cfg",
                           "[fltsim." + std::string(1 << 20, 'h') + "]\r\ntitle=Long header"}};
       },
       nullptr,
       [](const InventoryFixture& f) {
         ASSERT_EQ(f.inventory.AircraftCount(), 2u);
         EXPECT_EQ(f.inventory.AircraftTable()[0].Title, "Long header");
       }},
      {"a file that cannot be opened",
       [] {
         return TreeFiles{{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=Locked"},
                          {"Aircraft/A/panel/panel.cfg", "gauge00=a!"}};
       },
       [](InventoryFixture& f, FailingFileSystem& fs) {
         // Both reads fail, so the single aircraft row left is the sentinel's and the panel table
         // stays empty.
         fs.FailPath(FsOp::kRead, f.Sim("Aircraft/A/aircraft.cfg"));
         fs.FailPath(FsOp::kRead, f.Sim("Aircraft/A/panel/panel.cfg"));
       },
       [](const InventoryFixture& f) {
         EXPECT_EQ(f.inventory.AircraftCount(), 1u);
         EXPECT_EQ(f.inventory.PanelCount(), 0u);
       }},
      {"a folder that cannot be listed",
       [] {
         return TreeFiles{{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=Unlisted"}};
       },
       [](InventoryFixture& f, FailingFileSystem& fs) {
         // The path for a listing ends in a separator, unlike the file paths used for reads.
         fs.FailPath(FsOp::kList, f.Sim("Aircraft/A") + kSep);
       },
       [](const InventoryFixture& f) { EXPECT_EQ(f.inventory.AircraftCount(), 1u); }},
      {"an alias chain of 1,000 panels",
       [] {
         TreeFiles tree;
         // Counting from 1000 keeps the names at four digits, so P1000 to P1999 sort in chain
         // order. The walk meets P1000 first and the whole chain hangs on that one panel.
         for (int i = 0; i < 1000; ++i) {
           const std::string next = "P" + std::to_string(1000 + i + 1);
           tree.push_back({"Aircraft/P" + std::to_string(1000 + i) + "/panel/panel.cfg",
                           i == 999 ? "gauge00=end!x" : "alias=" + next + "\\panel"});
         }
         return tree;
       },
       nullptr,
       [](const InventoryFixture& f) {
         // One row per panel proves that the walk adds no second row when it later reaches a
         // folder the chain has already read. The first panel is borrowed by nobody, hence 999
         // lenders.
         ASSERT_EQ(f.inventory.PanelCount(), 1000u);
         EXPECT_EQ(f.inventory.PanelTable()[999].GaugeList, "end!\r\n-end of list-");
         EXPECT_EQ(f.inventory.BorrowedPanels().size(), 999u);
       }},
      {"an alias cycle",
       [] {
         return TreeFiles{{"Aircraft/A/panel/panel.cfg", "alias=b\\panel\r\ngauge00=a!"},
                          {"Aircraft/B/panel/panel.cfg", "alias=c\\panel\r\ngauge00=b!"},
                          {"Aircraft/C/panel/panel.cfg", "alias=a\\panel\r\ngauge00=c!"}};
       },
       nullptr,
       [](const InventoryFixture& f) {
         // The chain runs A, B, C and then names A again, which has already been read. It stops
         // there, and C lists its own gauges instead of an empty list.
         ASSERT_EQ(f.inventory.PanelCount(), 3u);
         EXPECT_EQ(f.inventory.PanelTable()[2].GaugeList, "c!\r\n-end of list-");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InventoryFixture f;
    // The tree is written through the fixture before any failure is set, so the failures affect
    // the build alone.
    f.Write(c.tree());
    // Sorted after every hostile entry, so it shows the walk went on.
    f.Write({{"Aircraft/ZZ Sentinel/aircraft.cfg", "[fltsim.0]\r\ntitle=Sentinel"}});
    FailingFileSystem fs(*f.native);
    // A std::function made from nullptr is empty, and calling it would throw.
    if (c.fail) {
      c.fail(f, fs);
    }
    f.Build(fs);
    // Calling back() on an empty list is undefined, so this check has to end the test.
    ASSERT_FALSE(f.frontend.list.empty());
    EXPECT_EQ(f.frontend.list.back(), "Sentinel");
    // The progress window is closed even after a build that met failures.
    EXPECT_EQ(f.frontend.transcript.back(), "progress: close");
    c.check(f);
  }
}

}  // namespace
}  // namespace hb::test
