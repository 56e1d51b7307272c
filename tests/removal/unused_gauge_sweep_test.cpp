// The unused-gauge sweep: which files of Gauges it moves, how, and its index of the gauge lists
// against the plain search it replaces.
#include "inventory/unused_gauge_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/byte_text.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;
using Lines = std::vector<std::string>;

Inventory WithLists(const Lines& lists) {
  Inventory inventory;
  for (const std::string& list : lists) {
    inventory.AddPanel({"/p", list, false});
  }
  return inventory;
}

TEST(UnusedGaugeSweepTest, WhichFilesMove) {
  struct Case {
    const char* label;
    Lines lists;
    std::string file;
    bool moves;
  };
  const std::string end = "\r\n-end of list-";
  const Case cases[] = {
      {"no panel at all", {}, "cessna.gau", true},
      {"capital extension is a candidate", {}, "Cessna.GAU", true},
      {"zip and cab are candidates", {}, "kit.CaB", true},
      {"a longer extension is not", {}, "cessna.gau.bak", false},
      {"a dll is not", {}, "cessna.dll", false},
      {"named with !", {"Cessna!" + end}, "cessna.gau", false},
      {"named with ,", {"CESSNA," + end}, "Cessna.zip", false},
      {"named in a second list", {"other!" + end, "x!\r\ncessna," + end}, "cessna.cab", false},
      {"tail of a longer name counts", {"ab!" + end}, "b.gau", false},
      {"a prefix of a longer name does not", {"bc!" + end}, "b.gau", true},
      {"name without its delimiter does not", {"cessna" + end}, "cessna.gau", true},
      {"a name holding ! itself", {"a!b!" + end}, "a!b.gau", false},
      {"a probe does not span lines", {"a\r\nb!" + end}, "a\r\nb.gau", true},
      {"only .gau as name, any delimiter counts", {"x," + end}, ".gau", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const GaugeUseIndex index = IndexGaugeLists(WithLists(c.lists));
    std::string base;
    const bool moves = GaugeCandidateBase(c.file, base) && !index.Names(base);
    EXPECT_EQ(moves, c.moves);
  }
}

// The index answers as the plain substring search over every lower-cased list does.
TEST(UnusedGaugeSweepTest, IndexAgreesWithThePlainSearch) {
  std::mt19937 random(7);
  const std::string alphabet = "aB!,\r\n";
  const auto text = [&](std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
      out += alphabet[random() % alphabet.size()];
    }
    return out;
  };
  for (int round = 0; round < 200; ++round) {
    Lines lists;
    for (int i = 0; i < 3; ++i) {
      lists.push_back(text(random() % 12));
    }
    const GaugeUseIndex index = IndexGaugeLists(WithLists(lists));
    for (int q = 0; q < 20; ++q) {
      std::string base = text(random() % 4);
      if (base.find_first_of("\r\n") != std::string::npos) {
        continue;
      }
      bool plain = false;
      for (const std::string& list : lists) {
        const std::string lower = ToLower(list);
        plain = plain || lower.find(ToLower(base) + "!") != std::string::npos ||
                lower.find(ToLower(base) + ",") != std::string::npos;
      }
      EXPECT_EQ(index.Names(base), plain)
          << "base '" << base << "' in " << lists[0] << "|" << lists[1] << "|" << lists[2];
    }
  }
}

TEST(UnusedGaugeSweepTest, MovesUnusedFilesReplacingOlderCopiesAndShowsEveryName) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write({{"Gauges/old.gau", "new bytes"},
           {"Gauges/x.gau", "x"},
           {"Gauges/x.cab", "xc"},
           {"Gauges/readme.txt", "r"},
           {"Gauges/locked.gau", "l"},
           {"Gauges/sub/deep.gau", "d"}});
  WriteTree(f.tmp.path(), {{"App/Unused Gauges/old.gau", "old bytes"}});
  f.native->SetAttributes(f.Sim("Gauges/locked.gau"), kAttrReadOnly);
  f.Build();
  const SweepResult result = SweepUnusedGauges(*f.native, f.folders, f.inventory, f.frontend);
  EXPECT_EQ(
      f.frontend.transcript,
      (Lines{std::string("status: ") + kSweepStatus, "item: cub_gauges.gau", "item: locked.gau",
             "item: old.gau", "item: readme.txt", "item: x.cab", "item: x.gau"}));
  EXPECT_EQ(result.moved, (Lines{"old.gau", "x.cab", "x.gau"}));
  EXPECT_EQ(result.skipped.entries().size(), 1u);  // the read-only one: copied, not deleted
  EXPECT_EQ(FilesOf(ReadTree(f.tmp / "App/Unused Gauges")),
            (Tree{{"locked.gau", "l"}, {"old.gau", "new bytes"}, {"x.cab", "xc"}, {"x.gau", "x"}}));
  EXPECT_EQ(FilesOf(ReadTree(f.Sim("Gauges"))), (Tree{{"cub_gauges.gau", "cubg"},
                                                      {"locked.gau", "l"},
                                                      {"readme.txt", "r"},
                                                      {"sub/deep.gau", "d"}}));
}

TEST(UnusedGaugeSweepTest, FailedCopyKeepsTheGauge) {
  RemovalFixture f;
  f.Write({{"Aircraft/", ""}, {"Gauges/a.gau", "a"}, {"Gauges/b.gau", "b"}});
  f.Build();
  FailingFileSystem fs(*f.native);
  fs.FailNth(FsOp::kCopy, 1);
  const SweepResult result = SweepUnusedGauges(fs, f.folders, f.inventory, f.frontend);
  EXPECT_EQ(result.moved, (Lines{"b.gau"}));
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/a.gau")), "a");
  EXPECT_FALSE(stdfs::exists(f.Sim("Gauges/b.gau")));
}

TEST(UnusedGaugeSweepTest, MissingGaugesFolderMovesNothing) {
  RemovalFixture f;
  f.Write({{"Aircraft/", ""}});
  f.Build();
  const SweepResult result = SweepUnusedGauges(*f.native, f.folders, f.inventory, f.frontend);
  EXPECT_TRUE(result.moved.empty());
  EXPECT_TRUE(result.skipped.empty());
}

}  // namespace
}  // namespace hb::test
