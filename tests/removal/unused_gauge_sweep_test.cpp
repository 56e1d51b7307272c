// The unused-gauge sweep: which files of Gauges it moves, how, and its index of the gauge lists
// against the plain search it replaces.
#include "removal/unused_gauge_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/change_lock.h"
#include "inventory/build_inventory.h"
#include "platform/backup_target.h"
#include "platform/byte_text.h"
#include "platform/path_key.h"
#include "platform/program_lock.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;
using Lines = std::vector<std::string>;

// Makes an inventory with one panel for each gauge list, without touching the disk. All panels
// share the path "/p", as these tests ask about the lists alone.
Inventory WithLists(const Lines& lists) {
  Inventory inventory;
  for (const std::string& list : lists) {
    inventory.AddPanel({"/p", list, false});
  }
  return inventory;
}

// A file moves when two things hold: its extension makes it a candidate, and no list holds its
// base name followed directly by "!" or ",". Base "b" is found in "ab!" because "b!" occurs there,
// but not in "bc!".
TEST(UnusedGaugeSweepTest, WhichFilesMove) {
  struct Case {
    const char* label;
    Lines lists;
    std::string file;
    bool moves;
  };
  // This ending holds neither "!" nor ",", so it cannot name a gauge itself and each result
  // depends on the text before it.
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
    // GaugeCandidateBase must run first, since it fills the base that Names looks up. For ".gau"
    // the base is empty, so a bare delimiter in a list, as in "x,", is enough to keep the file.
    const bool moves = GaugeCandidateBase(c.file, base) && !index.Names(base);
    EXPECT_EQ(moves, c.moves);
  }
}

// The index answers as the plain substring search over every lower-cased list does.
TEST(UnusedGaugeSweepTest, IndexAgreesWithThePlainSearch) {
  // The fixed seed gives the same lists and probes on every run, so a mismatch can be repeated.
  std::mt19937 random(7);
  // Six characters, with both letter cases, both delimiters and the line breaks, make matches and
  // near misses frequent in lists of at most 11 characters.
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
      // A base with a line break is left out because the two searches may differ there by design:
      // the index does not match across lines, while the plain search would.
      if (base.find_first_of("\r\n") != std::string::npos) {
        continue;
      }
      // The expected answer: true when at least one list, in lower case, holds the lower-cased
      // base followed by a delimiter.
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

// Puts one file in Gauges for each possible fate, sweeps, and then checks the messages, the result
// and both folders against each other.
TEST(UnusedGaugeSweepTest, MovesUnusedFilesKeepingEveryOlderCopyAndShowsEveryName) {
  RemovalFixture f;
  f.Write(kCub);
  // A name of the kind used for unfinished copies. It lies in both folders before the sweep and in
  // neither of them afterwards, and it is not reported as an item.
  const std::string stale = ".hb-1f-2-3a.tmp";
  f.Write({{"Gauges/old.gau", "new bytes"},
           {"Gauges/same.gau", "same"},
           {"Gauges/x.gau", "x"},
           {"Gauges/x.cab", "xc"},
           {"Gauges/readme.txt", "r"},
           {"Gauges/locked.gau", "l"},
           {"Gauges/sub/deep.gau", "d"},
           {"Gauges/" + stale, "half a copy"}});
  WriteTree(f.tmp.path(), {{"App/Unused Gauges/old.gau", "old bytes"},
                           {"App/Unused Gauges/same.gau", "same"},
                           {"App/Unused Gauges/" + stale, "half a copy"}});
  f.native->SetAttributes(f.Sim("Gauges/locked.gau"), kAttrReadOnly);
  f.Build();
  const SweepResult result = SweepUnusedGauges(*f.native, f.folders, f.inventory, f.frontend);
  // Every file directly in Gauges is shown, including the used gauge and readme.txt, but neither
  // the stale copy nor sub/deep.gau. The count is 4 and not 5 because locked.gau is still in
  // Gauges and so does not count as moved.
  EXPECT_EQ(f.frontend.transcript,
            (Lines{std::string("status: ") + kSweepStatus, "item: cub_gauges.gau",
                   "item: locked.gau", "item: old.gau", "item: readme.txt", "item: same.gau",
                   "item: x.cab", "item: x.gau", std::string("inform: ") + kSweptPrefix + "4.",
                   std::string("inform: ") + kSweepRenamed}));
  // An old.gau with other bytes was there already, so the new one takes a free name instead of
  // overwriting it.
  EXPECT_EQ(f.frontend.details.back(), "old.gau -> old (2).gau\n");
  EXPECT_EQ(result.moved, (Lines{"old.gau", "same.gau", "x.cab", "x.gau"}));
  ASSERT_EQ(result.renamed.size(), 1u);
  EXPECT_EQ(result.renamed[0].name, "old.gau");
  EXPECT_EQ(result.renamed[0].savedAs, "old (2).gau");
  EXPECT_EQ(result.skipped.entries().size(), 1u);  // the read-only one: copied, not deleted
  // The older old.gau stays byte for byte; same.gau was there already, so it has no twin.
  EXPECT_EQ(FilesOf(ReadTree(f.tmp / "App/Unused Gauges")), (Tree{{"locked.gau", "l"},
                                                                  {"old (2).gau", "new bytes"},
                                                                  {"old.gau", "old bytes"},
                                                                  {"same.gau", "same"},
                                                                  {"x.cab", "xc"},
                                                                  {"x.gau", "x"}}));
  // What stays is the gauge named by the Cub's panel, the read-only one, the file that is no
  // gauge, and the file in a subfolder, which the sweep does not enter.
  EXPECT_EQ(FilesOf(ReadTree(f.Sim("Gauges"))), (Tree{{"cub_gauges.gau", "cubg"},
                                                      {"locked.gau", "l"},
                                                      {"readme.txt", "r"},
                                                      {"sub/deep.gau", "d"}}));
}

// One unread entry is enough to refuse the whole sweep, because an unread panel might name any of
// the gauges. Both the offer and the dry run must refuse.
TEST(UnusedGaugeSweepTest, NothingMovesWhileSomethingCouldNotBeRead) {
  struct Case {
    const char* label;
    FsOp op;
    std::string path;  // below the simulator folder
  };
  // In the last case the path is where the alias "lender\panel" leads. The file does not exist,
  // but the question whether it does fails with an error, and that must not be taken for a no.
  const std::vector<Case> cases = {
      {"a panel.cfg", FsOp::kRead, "Aircraft/Cub/panel/panel.cfg"},
      {"a folder", FsOp::kList, "Aircraft/Cub/panel/"},
      {"an alias candidate", FsOp::kExists, "Aircraft/lender/panel/panel.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kCub);
    // No panel names stray.gau, so it would be moved if the sweep went ahead.
    f.Write({{"Aircraft/Other/panel/panel.cfg", "alias=lender\\panel"}, {"Gauges/stray.gau", "s"}});
    const Tree before = FilesOf(ReadTree(f.tmp.path()));
    FailingFileSystem fs(*f.native);
    fs.FailPath(c.op, f.Sim(c.path));
    f.frontend.Answer({true});
    // The inventory has to be built through the failing file system, since this is where the
    // unread entry gets recorded for the sweep to find.
    BuildInventory(fs, f.folders, f.inventory, f.frontend);
    const SweepResult result = OfferUnusedGaugeSweep(fs, f.folders, f.inventory, f.frontend);
    EXPECT_TRUE(result.moved.empty());
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(f.frontend.Lines({"warn:"}), (Lines{std::string("warn: ") + kSweepRefused}));
    // The folder case is written with a trailing separator, which the message leaves out.
    const std::string line = WithoutTrailingSeparators(f.Sim(c.path)) + ": Input/output error\n";
    EXPECT_TRUE(EqualsNoCase(f.frontend.details.back(), line)) << f.frontend.details.back();
    EXPECT_EQ(FilesOf(ReadTree(f.tmp.path())), before);
    // The dry run has no frontend to warn through, so it throws. Returning normally is the failure
    // here, and the exception must carry the same detail as the warning.
    try {
      ListUnusedGauges(fs, f.folders, f.inventory);
      ADD_FAILURE() << "the dry run listed gauges";
    } catch (const GaugeUseUnknown& refusal) {
      EXPECT_EQ(DetailText(refusal.detail()), f.frontend.details.back());
    }
  }
}

TEST(UnusedGaugeSweepTest, AnotherCopyAtWorkMovesNothing) {
  RemovalFixture f;
  // The temporary file stands for a copy the other program is still making. The sweep clears such
  // files away when it runs, so it must not get that far while the lock is held.
  f.Write({{"Aircraft/", ""}, {"Gauges/a.gau", "a"}, {"Gauges/.hb-1-2-3.tmp", "theirs"}});
  f.Build();
  // The lock lasts as long as this pointer, so it must stay in scope until the sweep has returned.
  const std::unique_ptr<ProgramLock> otherCopy =
      TryLockProgram(JoinPath(f.folders.AppFolder, kLockFileName));
  ASSERT_NE(otherCopy, nullptr);
  // Read after the lock is taken, so that a lock file on disk does not show up as a change.
  const Tree before = FilesOf(ReadTree(f.tmp.path()));
  const SweepResult result = SweepUnusedGauges(*f.native, f.folders, f.inventory, f.frontend);
  EXPECT_TRUE(result.busy);
  EXPECT_TRUE(result.moved.empty());
  EXPECT_EQ(f.frontend.Lines({"warn:"}), (Lines{std::string("warn: ") + kAnotherCopyBusy}));
  EXPECT_EQ(FilesOf(ReadTree(f.tmp.path())), before);
}

TEST(UnusedGaugeSweepTest, FailedCopyKeepsTheGauge) {
  RemovalFixture f;
  f.Write({{"Aircraft/", ""}, {"Gauges/a.gau", "a"}, {"Gauges/b.gau", "b"}});
  f.Build();
  FailingFileSystem fs(*f.native);
  // Pretends the two folders are on different volumes, which makes the sweep copy and delete
  // instead of renaming. Otherwise the copy set to fail would never take place.
  fs.AnswerSameVolume(false);
  // The first copy is that of a.gau. It stays where it was, and the sweep still goes on to b.gau.
  fs.FailNth(FsOp::kCopy, 1);
  const SweepResult result = SweepUnusedGauges(fs, f.folders, f.inventory, f.frontend);
  EXPECT_EQ(result.moved, (Lines{"b.gau"}));
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/a.gau")), "a");
  EXPECT_FALSE(stdfs::exists(f.Sim("Gauges/b.gau")));
}

// On one volume a gauge goes in one rename, which nothing can come between; on another it is
// copied, and one written between its copy and its deletion stays with the write, named among
// the failed operations, while the others move.
TEST(UnusedGaugeSweepTest, AGaugeWrittenDuringItsCopyStays) {
  for (const bool sameVolume : {true, false}) {
    SCOPED_TRACE(sameVolume ? "same volume" : "another volume");
    RemovalFixture f;
    f.Write({{"Aircraft/", ""}, {"Gauges/a.gau", "a"}, {"Gauges/b.gau", "b"}});
    f.Build();
    FailingFileSystem fs(*f.native);
    fs.AnswerSameVolume(sameVolume);
    // Runs right after a copy and before the source is deleted, and rewrites a.gau in that gap. On
    // one volume nothing is copied, so it never fires.
    fs.AfterCopy([&](const std::string& from, const std::string&) {
      if (EqualsNoCase(from, f.Sim("Gauges/a.gau"))) {
        WriteTree(f.Sim("Gauges"), {{"a.gau", "a, written meanwhile"}});
      }
    });
    const SweepResult result = SweepUnusedGauges(fs, f.folders, f.inventory, f.frontend);
    const Tree unused = FilesOf(ReadTree(f.tmp / "App/Unused Gauges"));
    if (sameVolume) {
      EXPECT_EQ(fs.Count(FsOp::kCopy), 0);
      EXPECT_EQ(result.moved, (Lines{"a.gau", "b.gau"}));
      EXPECT_EQ(unused, (Tree{{"a.gau", "a"}, {"b.gau", "b"}}));
      EXPECT_TRUE(result.skipped.empty());
      continue;
    }
    EXPECT_EQ(result.moved, (Lines{"b.gau"}));
    EXPECT_EQ(ReadBytes(f.Sim("Gauges/a.gau")), "a, written meanwhile");
    // The copy of a.gau made before the write is kept with its old bytes, while the newer text
    // remains in Gauges, so neither version is lost.
    EXPECT_EQ(unused, (Tree{{"a.gau", "a"}, {"b.gau", "b"}}));
    const std::string detail = DetailText(result.skipped.Detail());
    EXPECT_NE(detail.find(f.Sim("Gauges/a.gau")), std::string::npos) << detail;
    EXPECT_NE(detail.find(kWrittenSinceCopy), std::string::npos) << detail;
  }
}

// The same for another gauge put under its name with the size and time of the one copied.
TEST(UnusedGaugeSweepTest, AGaugeReplacedDuringItsCopyStays) {
  RemovalFixture f;
  f.Write({{"Aircraft/", ""}, {"Gauges/a.gau", "a"}, {"Gauges/b.gau", "b"}});
  f.Build();
  FailingFileSystem fs(*f.native);
  fs.AnswerSameVolume(false);
  fs.AfterCopy([&](const std::string& from, const std::string&) {
    if (EqualsNoCase(from, f.Sim("Gauges/a.gau"))) {
      // "A" is as long as "a" and the time is kept too, so comparing size and time could not tell
      // the two files apart. The sweep must still notice that this is not the file it copied.
      ReplaceKeepingSizeAndTime(f.Sim("Gauges/a.gau"), "A");
    }
  });
  const SweepResult result = SweepUnusedGauges(fs, f.folders, f.inventory, f.frontend);
  EXPECT_EQ(result.moved, (Lines{"b.gau"}));
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/a.gau")), "A");
  const std::string detail = DetailText(result.skipped.Detail());
  EXPECT_NE(detail.find(kWrittenSinceCopy), std::string::npos) << detail;
}

// A simulator without a Gauges folder is a normal case: the sweep returns an empty result and
// reports no failed operation.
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
