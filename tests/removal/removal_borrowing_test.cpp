// Borrowed folders are told by what they are, not by how an alias= spells them: a panel another
// aircraft borrows stays however the path to it is written, a panel that only borrows from
// itself or from what goes with it keeps nothing, and a question the disk cannot answer keeps
// the part and the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/path_key.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"
#include "support/wine_prefix_fixture.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

const TreeFiles kC172 = {
    {"Aircraft/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=C172\r\nsim=c172\r\npanel=\r\n"},
    {"Aircraft/C172/c172.air", "air"},
    {"Aircraft/C172/panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"},
    {"Gauges/c172_gauges.gau", "g"},
};

TreeFiles Borrower(const std::string& name, const std::string& alias) {
  return {{"Aircraft/" + name + "/aircraft.cfg", "[fltsim.0]\r\ntitle=" + name + "\r\n"},
          {"Aircraft/" + name + "/panel/panel.cfg", "[fltsim]\r\nalias=" + alias + "\r\n"}};
}

const PlannedPart& Part(const RemovalPlan& plan, PartKind kind) {
  for (const PlannedPart& part : plan.parts) {
    if (part.kind == kind) {
      return part;
    }
  }
  static const PlannedPart kNone;
  ADD_FAILURE() << "no step for " << PartOf(kind).name;
  return kNone;
}

// Removes `title`, whose panel one other aircraft borrows: the plan keeps the panel as
// borrowed, and the removal leaves it, and the gauge it names, where they were.
void ExpectBorrowedPanelStays(RemovalFixture& f, const std::string& title,
                              const std::string& folder) {
  f.Build();
  ASSERT_EQ(f.inventory.PanelBorrowings().size(), 1u);
  f.Select(title);
  const RemovalPlan plan =
      PlanRemoval(*f.native, f.folders, f.inventory, static_cast<std::size_t>(f.frontend.selected));
  EXPECT_EQ(Part(plan, PartKind::kPanel).keepReason, KeepReason::kBorrowed);

  EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
  EXPECT_EQ(FilesOf(ReadTree(f.Sim(folder))),
            (Tree{{"panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"}}));
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/c172_gauges.gau")), "g");
}

TEST(RemovalBorrowingTest, ABorrowedPanelStaysHoweverTheAliasSpellsIt) {
  struct Case {
    const char* label;
    std::vector<std::string> aliases;  // one borrowing aircraft each
  };
  const Case cases[] = {
      {"a doubled separator", {"c172\\\\panel"}},
      {"climbing out of Aircraft and back", {"..\\Aircraft\\C172\\panel"}},
      {"a dot component", {"c172\\.\\panel"}},
      {"all three at once", {"c172\\\\panel", "..\\Aircraft\\C172\\panel", "c172\\.\\panel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kC172);
    for (std::size_t i = 0; i < c.aliases.size(); ++i) {
      f.Write(Borrower("Rep" + std::to_string(i), c.aliases[i]));
    }
    f.Build();
    ASSERT_EQ(f.inventory.PanelBorrowings().size(), c.aliases.size());
    f.Select("C172");
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory,
                                         static_cast<std::size_t>(f.frontend.selected));
    EXPECT_EQ(Part(plan, PartKind::kPanel).keepReason, KeepReason::kBorrowed);
    EXPECT_FALSE(plan.askGauges);
    ASSERT_TRUE(plan.removeFolder) << plan.keepFolderReason;
    ASSERT_EQ(plan.sparedFolders.size(), 1u);
    // The inventory records borrowed folders lower-cased, a drive letter too.
    EXPECT_EQ(PathKey(plan.sparedFolders[0].folder), PathKey(f.Sim("Aircraft/C172/panel")));

    EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
    EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/C172"))),
              (Tree{{"panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"}}));
    EXPECT_EQ(ReadBytes(f.Sim("Gauges/c172_gauges.gau")), "g");
  }
}

// Old panels often name their lender by its short name, which Wine makes from the long one
// (LEND~U4J is what Wine 8 reports for "Lender Cub"): the lender's panel must stay all the same.
TEST(RemovalBorrowingTest, APanelBorrowedByItsShortNameStays) {
  RemovalFixture f;
  f.Write({{"Aircraft/Lender Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Lender\r\npanel=\r\n"},
           {"Aircraft/Lender Cub/panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"},
           {"Gauges/c172_gauges.gau", "g"}});
  f.Write(Borrower("Jodel", "LEND~U4J\\panel"));
  ExpectBorrowedPanelStays(f, "Lender", "Aircraft/Lender Cub");
}

// Wine's own lookup takes \\?\D:\... and \\.\D:\... for D:\... (and finds nothing through
// \\?\UNC\... to a share), so a panel borrowed through one of them stays. On POSIX the
// simulator's drive is a link in the Wine prefix; on Windows it is the fixture's own.
TEST(RemovalBorrowingTest, APanelBorrowedThroughADevicePathStays) {
  struct Case {
    const char* label;
    const char* device;  // before the drive path
    bool borrowed;
  };
  const Case cases[] = {
      {"\\\\?\\", "\\\\?\\", true},
      {"\\\\.\\", "\\\\.\\", true},
      {"\\\\?\\UNC\\ names a share", "\\\\?\\UNC\\localhost\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kC172);
#ifdef _WIN32
    std::string drivePath = f.Sim("Aircraft/C172/panel");
    std::replace(drivePath.begin(), drivePath.end(), '/', '\\');  // a \\?\ path takes no "/"
#else
    const std::string drivePath = "D:\\Sim\\Aircraft\\C172\\panel";
    MakeWinePrefix(f.tmp / "prefix");
    stdfs::create_directory_symlink(f.tmp.path(), f.tmp / "prefix/dosdevices/d:");
    const ScopedWinePrefix prefix(f.tmp / "prefix");
#endif
    f.Write(Borrower("Jodel", c.device + drivePath));
    f.Build();
    ASSERT_EQ(f.inventory.PanelBorrowings().size(), c.borrowed ? 1u : 0u);
    if (!c.borrowed) {
      continue;
    }
    f.Select("C172");
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory,
                                         static_cast<std::size_t>(f.frontend.selected));
    EXPECT_EQ(Part(plan, PartKind::kPanel).keepReason, KeepReason::kBorrowed);
    EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
    EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/C172"))),
              (Tree{{"panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"}}));
  }
}

#ifndef _WIN32
// An alias with a drive reaches the lender through the Wine prefix's drive link: the same
// folder by another road, which must still keep it.
TEST(RemovalBorrowingTest, APanelBorrowedThroughAWineDriveStays) {
  RemovalFixture f;
  f.Write(kC172);
  f.Write(Borrower("Jodel", "C:\\Sim\\Aircraft\\C172\\panel"));
  stdfs::create_directories(f.tmp / "prefix/dosdevices");
  stdfs::create_directory_symlink(f.tmp.path(), f.tmp / "prefix/dosdevices/c:");
  const ScopedWinePrefix prefix(f.tmp / "prefix");
  ExpectBorrowedPanelStays(f, "C172", "Aircraft/C172");
}

// A simulator on a drive whose link leads outside the prefix: an alias from the drive's root
// reaches the lender on that drive, as under Wine, where \Sim\... from D:\Sim is D:\Sim\....
TEST(RemovalBorrowingTest, APanelBorrowedFromTheRootOfADriveOutsideThePrefixStays) {
  RemovalFixture f;
  f.Write(kC172);
  f.Write(Borrower("Jodel", "\\Sim\\Aircraft\\C172\\panel"));
  const stdfs::path outside = f.tmp / "outside";
  MakeWinePrefix(outside / "prefix");
  stdfs::create_directory_symlink(f.tmp.path(), outside / "prefix/dosdevices/d:");
  const ScopedWinePrefix prefix(outside / "prefix");
  ExpectBorrowedPanelStays(f, "C172", "Aircraft/C172");
}
#endif

// Whether the borrower stays decides: one that goes with the folder it borrows, or with the
// aircraft folder, keeps nothing; one in an aircraft folder nested in it, or in a folder spared
// for another borrower, keeps what it borrows.
TEST(RemovalBorrowingTest, OnlyABorrowerThatStaysKeepsWhatItBorrows) {
  struct Case {
    const char* label;
    TreeFiles tree;
    std::string title;
    Tree solo;  // Aircraft/Solo afterwards
  };
  const std::string solo = "[fltsim.0]\r\ntitle=Solo\r\npanel=\r\n";
  const Case cases[] = {
      {"a panel that names its own folder",
       {{"Aircraft/Solo/aircraft.cfg", solo},
        {"Aircraft/Solo/panel/panel.cfg", "[fltsim]\r\nalias=Solo\\panel\\\r\n"}},
       "Solo",
       {}},
      {"a panel beside it that goes with the folder",
       {{"Aircraft/Solo/aircraft.cfg", solo},
        {"Aircraft/Solo/panel/panel.cfg", "gauge00=x!y\r\n"},
        {"Aircraft/Solo/panel.old/panel.cfg", "[fltsim]\r\nalias=Solo\\panel\r\n"}},
       "Solo",
       {}},
      {"a panel that names its own folder, another variant staying",
       {{"Aircraft/Solo/aircraft.cfg",
         "[fltsim.0]\r\ntitle=A\r\npanel=a\r\n[fltsim.1]\r\ntitle=B\r\npanel=b\r\n"},
        {"Aircraft/Solo/panel.a/panel.cfg", "[fltsim]\r\nalias=Solo\\panel.a\r\n"},
        {"Aircraft/Solo/panel.b/panel.cfg", "gauge00=x!y\r\n"}},
       "A",
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\npanel=b"},
        {"panel.b/panel.cfg", "gauge00=x!y\r\n"}}},
      {"a borrower in an aircraft folder nested in it",
       {{"Aircraft/Solo/aircraft.cfg", solo},
        {"Aircraft/Solo/panel/panel.cfg", "gauge00=x!y\r\n"},
        {"Aircraft/Solo/Sub/aircraft.cfg", "[fltsim.0]\r\ntitle=Sub\r\npanel=\r\n"},
        {"Aircraft/Solo/Sub/panel/panel.cfg", "[fltsim]\r\nalias=Solo\\panel\r\n"}},
       "Solo",
       {{"panel/panel.cfg", "gauge00=x!y\r\n"},
        {"Sub/aircraft.cfg", "[fltsim.0]\r\ntitle=Sub\r\npanel=\r\n"},
        {"Sub/panel/panel.cfg", "[fltsim]\r\nalias=Solo\\panel\r\n"}}},
      {"a chain from outside through a spared panel",
       {{"Aircraft/Solo/aircraft.cfg", "[fltsim.0]\r\ntitle=Solo\r\npanel=a\r\n"},
        {"Aircraft/Solo/panel.a/panel.cfg", "[fltsim]\r\nalias=Solo\\panel.b\r\n"},
        {"Aircraft/Solo/panel.b/panel.cfg", "gauge00=x!y\r\n"},
        {"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n"},
        {"Aircraft/Kit/panel/panel.cfg", "[fltsim]\r\nalias=Solo\\panel.a\r\n"}},
       "Solo",
       {{"panel.a/panel.cfg", "[fltsim]\r\nalias=Solo\\panel.b\r\n"},
        {"panel.b/panel.cfg", "gauge00=x!y\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(c.tree);
    f.Build();
    f.Select(c.title);
    EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/Solo"))), c.solo);
    if (c.solo.empty()) {
      EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Solo")));
    }
  }
}

// A borrowing the disk cannot check is neither yes nor no: the panel stays, and so does the
// folder, each with the reason in the plan.
TEST(RemovalBorrowingTest, AQuestionThatFailsKeepsThePartAndTheFolder) {
  RemovalFixture f;
  f.Write(kC172);
  f.Write(Borrower("Rep", "..\\Aircraft\\C172\\panel"));
  f.Build();
  FailingFileSystem fs(*f.native);
  fs.FailFrom(FsOp::kIdentity, 1);
  const RemovalPlan plan = PlanRemoval(fs, f.folders, f.inventory, 0);
  ASSERT_FALSE(fs.Failures().empty());
  const PlannedPart& panel = Part(plan, PartKind::kPanel);
  EXPECT_EQ(panel.keepReason, KeepReason::kBorrowingUnknown);
  EXPECT_FALSE(panel.remove);
  EXPECT_FALSE(plan.askGauges);
  EXPECT_FALSE(plan.removeFolder);
  const std::string text = RenderPlanText(plan);
  EXPECT_NE(text.find("  panel: whether another aircraft borrows it cannot be told: "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("The folder " + f.Sim("Aircraft/C172") +
                      " stays: what in it other aircraft need cannot be told: "),
            std::string::npos)
      << text;
}

// Sound folders borrowed through another aircraft's sound.cfg stay as borrowed panels do. The
// borrowings are written into the inventory here; the walk records them once sound folders are
// borrowable in the part table, and until then these cases are skipped.
TEST(RemovalBorrowingTest, ABorrowedSoundFolderStaysAsABorrowedPanelDoes) {
  if (!PartOf(PartKind::kSound).borrowable) {
    GTEST_SKIP() << "sound folders are not borrowable in the part table yet";
  }
  struct Case {
    const char* label;
    std::string cfg;
    std::string title;
    std::string sound;     // the selected variant's sound folder, below Aircraft/Duo
    std::string borrower;  // below Aircraft
    bool kept;
  };
  const std::string two =
      "[fltsim.0]\r\ntitle=A\r\nsound=a\r\n[fltsim.1]\r\ntitle=B\r\nsound=b\r\n";
  const std::string one = "[fltsim.0]\r\ntitle=A\r\nsound=a\r\n";
  const Case cases[] = {
      {"another aircraft borrows it, the folder going", one, "A", "sound.a", "Kit/sound", true},
      {"another aircraft borrows it, a variant staying", two, "A", "sound.a", "Kit/sound", true},
      {"it names its own folder", two, "A", "sound.a", "Duo/sound.a", false},
      {"one beside it that goes with the folder borrows it", one, "A", "sound.a", "Duo/sound.x",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write({{"Aircraft/Duo/aircraft.cfg", c.cfg},
             {"Aircraft/Duo/sound.a/sound.cfg", "a"},
             {"Aircraft/Duo/sound.b/sound.cfg", "b"},
             {"Aircraft/Duo/sound.x/sound.cfg", "x"},
             {"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n"},
             {"Aircraft/Kit/sound/sound.cfg", "k"}});
    f.Build();
    const std::string lent = f.Sim("Aircraft/Duo/" + c.sound);
    f.inventory.AddBorrowedSound(lent, {lent, f.Sim("Aircraft/" + c.borrower)});
    f.Select(c.title);
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory,
                                         static_cast<std::size_t>(f.frontend.selected));
    const PlannedPart& sound = Part(plan, PartKind::kSound);
    EXPECT_EQ(sound.remove, !c.kept);
    const std::string text = RenderPlanText(plan);
    EXPECT_EQ(text.find("  " + c.sound + ": another aircraft's sound.cfg borrows it\n") !=
                  std::string::npos,
              c.kept)
        << text;
    if (plan.removeFolder) {
      const PathKey sound(f.Sim("Aircraft/Duo/" + c.sound));
      const bool spared =
          std::any_of(plan.sparedFolders.begin(), plan.sparedFolders.end(),
                      [&](const SparedFolder& s) { return PathKey(s.folder) == sound; });
      EXPECT_EQ(spared, c.kept);
    }
  }
}

// The same through the walk: a sound.cfg whose alias= names another aircraft's sound folder.
// Skipped while the walk records no sound borrowings.
TEST(RemovalBorrowingTest, ASoundFolderAnotherSoundCfgNamesSurvivesTheRemoval) {
  RemovalFixture f;
  f.Write({{"Aircraft/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet\r\nsim=jet\r\nsound=\r\n"},
           {"Aircraft/Jet/jet.air", "air"},
           {"Aircraft/Jet/sound/sound.cfg", "[fltsim]\r\nwave=jet.wav\r\n"},
           {"Aircraft/Jet/sound/jet.wav", "wav"},
           {"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\nsound=\r\n"},
           {"Aircraft/Kit/sound/sound.cfg", "[fltsim]\r\nalias=Jet\\sound\r\n"}});
  f.Build();
  if (f.inventory.SoundBorrowings().empty() || !PartOf(PartKind::kSound).borrowable) {
    GTEST_SKIP() << "the walk records no sound borrowings yet";
  }
  f.Select("Jet");
  EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
  EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/Jet"))),
            (Tree{{"sound/sound.cfg", "[fltsim]\r\nwave=jet.wav\r\n"}, {"sound/jet.wav", "wav"}}));
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Kit"}));
}

// A lender named by its whole path, as the system writes it (alias=/home/.../Aircraft/Jet/sound
// on POSIX, alias=C:\...\Aircraft\Jet\sound on Windows), lends its panel or its sound folder as
// much as one named below the Aircraft folder.
TEST(RemovalBorrowingTest, AFolderBorrowedByItsWholePathStays) {
  struct Case {
    const char* part;  // "panel" or "sound"
    const char* label;
    std::string (*alias)(const std::string& lender);
  };
  const auto asWritten = [](const std::string& lender) { return lender; };
  const auto trailingAndDoubled = [](const std::string& lender) {
    std::string doubled = lender;
    doubled.insert(doubled.rfind("Aircraft"), "/");
    return doubled + "/";
  };
  const Case cases[] = {
      {"sound", "as written", asWritten},
      {"sound", "with a doubled and a trailing separator", trailingAndDoubled},
      {"panel", "as written", asWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + ", " + c.label);
    const std::string part = c.part;
    const std::string cfg = part + "/" + part + ".cfg";
    RemovalFixture f;
    f.Write({{"Aircraft/Jet/aircraft.cfg",
              "[fltsim.0]\r\ntitle=Jet\r\nsim=jet\r\nsound=\r\npanel=\r\n"},
             {"Aircraft/Jet/jet.air", "air"},
             {"Aircraft/Jet/sound/sound.cfg", "[fltsim]\r\nwave=jet.wav\r\n"},
             {"Aircraft/Jet/panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"},
             {"Gauges/c172_gauges.gau", "g"},
             {"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n" + part + "=\r\n"},
             {"Aircraft/Kit/" + cfg,
              "[fltsim]\r\nalias=" + c.alias(f.Sim("Aircraft/Jet/" + part)) + "\r\n"}});
    f.Build();
    f.Select("Jet");
    EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    const Tree lent = part == "sound" ? Tree{{"sound/sound.cfg", "[fltsim]\r\nwave=jet.wav\r\n"}}
                                      : Tree{{"panel/panel.cfg", "gauge00=c172_gauges!asi\r\n"}};
    EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/Jet"))), lent);
  }
}

}  // namespace
}  // namespace hb::test
