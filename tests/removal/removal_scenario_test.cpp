// Removals on small real trees: the backup layout, the rewrite of aircraft.cfg, which parts are
// shared, borrowed panels, equal titles, nested aircraft folders, read-only and hidden files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_file_system.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// Keys keep their full path, so two results compare directly. `rfind(prefix, 0)` can match only at
// position 0, and the slash at the end of a prefix matters: "Aircraft/Cub/" leaves out a folder
// such as "Aircraft/Cubby".
Tree Prefixed(const Tree& tree, const std::string& prefix) {
  Tree out;
  for (const auto& [path, bytes] : tree) {
    if (path.rfind(prefix, 0) == 0) {
      out.emplace(path, bytes);
    }
  }
  return out;
}

TEST(RemovalScenarioTest, LastVariantIsBackedUpPartByPartAndItsFolderGoes) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  f.Build();
  // Taken before the removal and compared whole afterwards, so a file added to, lost from or
  // changed in the neighbouring aircraft fails the test.
  const Tree cubBefore = Prefixed(f.SimFiles(), "Aircraft/Cub/");
  f.Select("Jet");
  // The answers are used in the order of the questions: Yes to the confirmation, Yes to the
  // gauges. A question beyond the end of the list, such as the sweep's, is answered No.
  f.Remove({true, true});
  // The aircraft.cfg entry is filled from the backup itself, so in the tree comparison it only
  // shows that the file is there. Its contents are checked separately against `kJet[0]`.
  const Tree expected = {
      {"jet/aircraft.cfg", ReadBytes(f.Backup("jet/aircraft.cfg"))},
      {"jet/jet.air", "jair"},
      {"jet/model/jet.mdl", "jmdl"},  // MODEL on disk, named from the value in the backup
      {"jet/panel/panel.cfg", "[Window00]\r\ngauge00=jet_gauges!asi\r\ngauge01=cub_gauges!alt\r\n"},
      {"jet/sound/jet.wav", "jwav"},
      {"jet/texture/jet.bmp", "jbmp"},
      {"jet/jet_check.cfg", "jcheck"},
      {"jet/jet_kbc.txt", "jkbc"},
      {"jet/jet_kbr.txt", "jkbr"},
      {"jet/readme.txt", "leftover"},  // no variant names it: phase 7 backs it up
      {"jet/Gauges/jet_gauges.gau", "jetg"},
  };
  EXPECT_EQ(f.BackupFiles(), expected);
  EXPECT_EQ(ReadBytes(f.Backup("jet/aircraft.cfg")), kJet[0].second);
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet")));
  EXPECT_EQ(Prefixed(f.SimFiles(), "Aircraft/Cub/"), cubBefore);
  // Jet's panel names cub_gauges as well, yet Yes to the gauge question takes only jet_gauges.gau,
  // because the Cub's panel still needs the other one.
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/cub_gauges.gau")), "cubg");
  // The assertion ends the test here when no dialog came up, since reading `details[0]` of an
  // empty vector is undefined. Index 0 is the confirmation, the first dialog of a removal.
  ASSERT_FALSE(f.frontend.details.empty());
  EXPECT_NE(f.frontend.details[0].find("keep cub_gauges.gau: another panel names it"),
            std::string::npos)
      << f.frontend.details[0];
}

TEST(RemovalScenarioTest, SectionIsCutAndTheRestRenumberedKeepingTheFirstBackup) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  f.Select("Cub Red");
  f.Remove({true});
  // Only the section header changes its number. The [General] section in front, the blank line
  // after it and the empty model, panel and sound values of Cub Blue must come through as they
  // were.
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/aircraft.cfg")),
            "[General]\r\natc_type=Piper\r\n\r\n"
            "[fltsim.0]\r\ntitle=Cub Blue\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\n"
            "texture=blue");
  // Just the parts that Cub Red does not share get a copy, plus aircraft.cfg because it is
  // rewritten. The flight model, model, panel and sound stay in place for Cub Blue and so are
  // missing here.
  EXPECT_EQ(f.BackupFiles(), (Tree{{"cub/aircraft.cfg", kCubCfg},
                                   {"cub/texture.red/red.bmp", "red"},
                                   {"cub/cub_check.cfg", "check"}}));
  const Tree sim = f.SimFiles();
  for (const char* kept : {"Aircraft/Cub/cub.air", "Aircraft/Cub/model/cub.mdl",
                           "Aircraft/Cub/panel/panel.cfg", "Aircraft/Cub/sound/sound.cfg",
                           "Aircraft/Cub/texture.blue/blue.bmp", "Gauges/cub_gauges.gau"}) {
    EXPECT_EQ(sim.count(kept), 1u) << kept;
  }
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub/texture.red")));

  // The second removal from the folder keeps the copy made before the first one, and the text
  // it found beside it.
  const std::string between = ReadBytes(f.Sim("Aircraft/Cub/aircraft.cfg"));
  // No second `Build` is needed, because the first removal has already rebuilt the list. Cub Blue
  // is now the last variant, so this time the whole folder goes, and the second answer keeps the
  // gauges.
  f.Select("Cub Blue");
  f.Remove({true, false});
  // Were the first copy overwritten, the text with both variants would be lost. The text found by
  // the second removal therefore goes under a numbered name, "aircraft (2).cfg".
  EXPECT_EQ(ReadBytes(f.Backup("cub/aircraft.cfg")), kCubCfg);
  EXPECT_EQ(ReadBytes(f.Backup("cub/aircraft (2).cfg")), between);
  EXPECT_EQ(ReadBytes(f.Backup("cub/texture.blue/blue.bmp")), "blue");
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub")));
}

// `ascii` as UTF-16 code units after the FF FE or FE FF mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  // Each character becomes one code unit whose high byte is zero, which holds for ASCII only: 'A'
  // gives 41 00 in little endian and 00 41 in big endian. The braces build the string from a list
  // of characters, so the zero byte is kept, where a C string would end at it.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

TEST(RemovalScenarioTest, AFileWithAByteOrderMarkIsRewrittenInItsOwnEncoding) {
  const std::string before =
      "[fltsim.0]\r\ntitle=Red\r\ntexture=red\r\n\r\n[fltsim.1]\r\ntitle=Blue\r\ntexture=blue\r\n";
  // The joined text, as for any rewritten aircraft.cfg: no line end after the last line.
  const std::string after = "[fltsim.0]\r\ntitle=Blue\r\ntexture=blue";
  struct Case {
    const char* label;
    std::string bytesBefore;
    std::string bytesAfter;
  };
  // In the third case `substr(2)` drops the two bytes of the mark from both texts. The encoding
  // must then be recognised from the contents alone, and the rewritten file must not gain a mark.
  const Case cases[] = {
      {"UTF-16 LE", Utf16(before, false), Utf16(after, false)},
      {"UTF-16 BE", Utf16(before, true), Utf16(after, true)},
      {"UTF-16 LE without a mark", Utf16(before, false).substr(2), Utf16(after, false).substr(2)},
      {"UTF-8", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write({{"Aircraft/Duo/aircraft.cfg", c.bytesBefore},
             {"Aircraft/Duo/texture.red/red.bmp", "red"},
             {"Aircraft/Duo/texture.blue/blue.bmp", "blue"}});
    f.Build();
    // Shows that the titles were decoded properly. Without these exact lines `Select("Red")` would
    // have nothing to pick and the later failures would mislead.
    ASSERT_EQ(f.frontend.list, (std::vector<std::string>{"Red", "Blue"}));
    f.Select("Red");
    EXPECT_EQ(f.Remove({true}), RemovalOutcome::kCompleted);
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Duo/aircraft.cfg")), c.bytesAfter);
    EXPECT_EQ(ReadBytes(f.Backup("duo/aircraft.cfg")), c.bytesBefore);
    EXPECT_EQ(ReadBytes(f.Backup("duo/texture.red/red.bmp")), "red");
  }
}

// Twelve sections take the numbers past one digit, and the fourth header is both padded and in
// mixed case. With V1 gone, [FltSim.03] must become [fltsim.2], [fltsim.10] becomes [fltsim.9] and
// [fltsim.11] becomes [fltsim.10].
TEST(RemovalScenarioTest, EleventhSectionAndPaddedHeadersAreRenumbered) {
  std::string cfg;
  for (int i = 0; i < 12; ++i) {
    cfg += (i == 3 ? "[FltSim.03]" : "[fltsim." + std::to_string(i) + "]") + "\r\ntitle=V" +
           std::to_string(i) + "\r\ntexture=" + std::to_string(i) + "\r\n";
  }
  RemovalFixture f;
  f.Write({{"Aircraft/Multi/aircraft.cfg", cfg}});
  f.Build();
  f.Select("V1");
  f.Remove({true});
  const std::string text = ReadBytes(f.Sim("Aircraft/Multi/aircraft.cfg"));
  std::string expected;
  int number = 0;
  for (int i = 0; i < 12; ++i) {
    // `number` advances only for sections that stay, so V0 keeps 0 and V2 takes 1. The last
    // section is written without a line end, as the rewritten file has none there.
    if (i != 1) {
      expected += "[fltsim." + std::to_string(number++) + "]\r\ntitle=V" + std::to_string(i) +
                  "\r\ntexture=" + std::to_string(i) + (i == 11 ? "" : "\r\n");
    }
  }
  EXPECT_EQ(text, expected);
}

// The sharing analysis, on tables in memory: which parts of the folder stay.
TEST(RemovalScenarioTest, SharingAnalysis) {
  // The fields not set here keep their defaults in both rows, so a case differs from the tested
  // row only in the arguments it gives.
  const auto row = [](const std::string& folder, const std::string& title, const std::string& model,
                      const std::string& texture) {
    AircraftEntry e;
    e.Folder = folder;
    e.Title = title;
    e.Model = model;
    e.Texture = texture;
    e.SectionText = "[fltsim.0]\r\ntitle=" + title;
    return e;
  };
  struct Case {
    const char* label;
    AircraftEntry other;
    // True means that the part belongs to the removed variant alone and may go with it; false
    // means that the other row shares it.
    bool folder, model, texture;
  };
  const std::string mine = "/sim/Aircraft/A";
  // The tested row is title "A", empty model and texture "red" in `mine`. In the first case the
  // folder is the same (false), "m2" differs from the empty model (true), and "RED" equals "red"
  // without regard to case (false). An untitled row shares nothing, even with the same folder and
  // texture.
  const Case cases[] = {
      {"texture equal but for letter case", row(mine, "B", "m2", "RED"), false, true, false},
      {"both models empty", row(mine, "B", "", "blue"), false, false, true},
      {"same title in other letters is another variant", row(mine, "a", "m2", "blue"), false, true,
       true},
      {"same title exactly is another variant", row(mine, "A", "", "red"), false, false, false},
      {"a section without title does not count", row(mine, "", "", "red"), true, true, true},
      {"another folder shares nothing", row("/sim/Aircraft/B", "B", "", "red"), true, true, true},
      {"folder paths equal but for letter case", row("/SIM/aircraft/a", "B", "", "x"), false, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Inventory inventory;
    // The order matters: the tested row is added second, so the last line of the list is its own
    // and `plan.row` must be 1, whether or not the other row takes a line.
    inventory.AddAircraft(c.other);
    inventory.AddAircraft(row(mine, "A", "", "red"));
    ProgramFolders folders;
    folders.AircraftFolder = "/sim/Aircraft";
    std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    const RemovalPlan plan = PlanRemoval(*fs, folders, inventory, inventory.ListRows().size() - 1);
    EXPECT_EQ(plan.row, 1u);
    EXPECT_EQ(plan.Exclusive(PartKind::kFolder), c.folder);
    EXPECT_EQ(plan.Exclusive(PartKind::kModel), c.model);
    EXPECT_EQ(plan.Exclusive(PartKind::kTexture), c.texture);
  }
}

TEST(RemovalScenarioTest, EqualTitlesRemoveTheSelectedLinesOwnVariant) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Cub\r\ntexture=a\r\n[fltsim.1]\r\ntitle=Cub\r\ntexture=b\r\n";
  for (const int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    RemovalFixture f;
    f.Write({{"Aircraft/Cub/aircraft.cfg", cfg},
             {"Aircraft/Cub/texture.a/a.bmp", "a"},
             {"Aircraft/Cub/texture.b/b.bmp", "b"}});
    f.Build();
    // The title cannot tell the two lines apart, so `nth` picks the line. The removal has to
    // follow that line to its section and not search for the title, which would find the first
    // section both times.
    f.Select("Cub", nth);
    f.Remove({true});
    const std::string gone = nth == 1 ? "a" : "b";
    const std::string stays = nth == 1 ? "b" : "a";
    // With `nth` 1 the survivor was the last section: it is renumbered from 1 to 0 and ends
    // without a line end. With `nth` 2 the survivor stood first and keeps the line end after
    // texture=a.
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/aircraft.cfg")),
              "[fltsim.0]\r\ntitle=Cub\r\ntexture=" + stays + (nth == 1 ? "" : "\r\n"));
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/texture." + stays + "/" + stays + ".bmp")), stays);
    EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub/texture." + gone)));
    EXPECT_EQ(ReadBytes(f.Backup("cub/texture." + gone + "/" + gone + ".bmp")), gone);
  }
}

TEST(RemovalScenarioTest, BorrowedPanelStaysWithItsGaugesAndSparesTheFolder) {
  RemovalFixture f;
  f.Write(kJet);
  f.Write({{"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n"},
           {"Aircraft/Kit/panel/panel.cfg", "[fltsim]\r\nalias=Jet\\panel\r\n"}});
  f.Build();
  // Guards the premise: if Kit's alias were not recognised as borrowing Jet's panel, the checks
  // below would test an ordinary removal.
  ASSERT_FALSE(f.inventory.BorrowedPanels().empty());
  f.Select("Jet");
  // The second Yes makes the test strict. If the gauge question did come, jet_gauges.gau would be
  // deleted and the check on it below would fail.
  f.Remove({true, true});
  // No gauge question: the only question after the confirmation is the sweep's.
  EXPECT_EQ(f.frontend.Lines({"ask:"}).size(), 2u);
  // `kJet[7]` has to be the panel.cfg entry, just as `kJet[0]` is aircraft.cfg, so reordering that
  // list breaks these checks.
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Jet/panel/panel.cfg")), kJet[7].second);
  EXPECT_EQ(ReadBytes(f.Sim("Gauges/jet_gauges.gau")), "jetg");
  // The folder survives for the borrowed panel only; the variant's own files and the leftovers no
  // variant names still go.
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet/jet.air")));
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet/readme.txt")));
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Kit"}));
}

TEST(RemovalScenarioTest, NestedAircraftFoldersAreSparedAndBackedUpTwoLevelsDown) {
  RemovalFixture f;
  f.Write({{"Aircraft/Pack/aircraft.cfg", "[fltsim.0]\r\ntitle=Pack\r\n"},
           {"Aircraft/Pack/readme.txt", "pack"},
           {"Aircraft/Pack/Sub/aircraft.cfg", "[fltsim.0]\r\ntitle=Sub\r\nsim=sub\r\n"},
           {"Aircraft/Pack/Sub/sub.air", "sub"}});
  f.Build();
  f.Select("Pack");
  f.Remove({true, false});
  // Sub has an aircraft.cfg of its own, so removing the folder around it must leave both of its
  // files where they are.
  EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft"))),
            (Tree{{"Pack/Sub/aircraft.cfg", "[fltsim.0]\r\ntitle=Sub\r\nsim=sub\r\n"},
                  {"Pack/Sub/sub.air", "sub"}}));
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Sub"}));

  f.Select("Sub");
  f.Remove({true, false});
  // The backup keeps the nesting below the Aircraft folder, in lower case: Pack/Sub becomes
  // pack/sub.
  EXPECT_EQ(ReadBytes(f.Backup("pack/sub/sub.air")), "sub");
  EXPECT_EQ(ReadBytes(f.Backup("pack/sub/aircraft.cfg")), "[fltsim.0]\r\ntitle=Sub\r\nsim=sub\r\n");
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Pack/Sub")));
}

TEST(RemovalScenarioTest, ReadOnlyAndHiddenFilesDoNotKeepTheFolder) {
  RemovalFixture f;
  f.Write(kJet);
  f.Write({{"Aircraft/Jet/docs/manual.txt", "m"}, {"Aircraft/Jet/texture/night.bmp", "n"}});
  f.Build();
  // The four files cover different ways out: a hidden file in a part folder, a read-only file with
  // its own step, a leftover with both attributes, and a hidden file in a subfolder no variant
  // names. One of them left behind would keep the folder from being removed.
  f.native->SetAttributes(f.Sim("Aircraft/Jet/texture/night.bmp"), kAttrHidden);
  f.native->SetAttributes(f.Sim("Aircraft/Jet/jet.air"), kAttrReadOnly);
  f.native->SetAttributes(f.Sim("Aircraft/Jet/readme.txt"), kAttrHidden | kAttrReadOnly);
  f.native->SetAttributes(f.Sim("Aircraft/Jet/docs/manual.txt"), kAttrHidden);
  f.Select("Jet");
  f.Remove({true, false});
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet")));
  // The read-only flight model could not be deleted in its own step, but it had its copy.
  EXPECT_EQ(ReadBytes(f.Backup("jet/jet.air")), "jair");
  // A hidden file of a part folder is the variant's too: it is not left for phase 7 to take.
  EXPECT_EQ(ReadBytes(f.Backup("jet/texture/night.bmp")), "n");
}

TEST(RemovalScenarioTest, MissingPartFolderGetsAnEmptyBackupFolderAndNothingElse) {
  RemovalFixture f;
  // model.gone.txt begins with the name of the missing folder, so a match on the start of the name
  // would wrongly take it. Variant B names another model, which makes model.gone A's alone, and
  // keeps the aircraft folder in place.
  f.Write({{"Aircraft/Cub/aircraft.cfg",
            "[fltsim.0]\r\ntitle=A\r\nmodel=gone\r\n"
            "[fltsim.1]\r\ntitle=B\r\nmodel=x\r\n"},
           {"Aircraft/Cub/model.gone.txt", "not a folder"}});
  f.Build();
  f.Select("A");
  f.Remove({true});
  EXPECT_TRUE(stdfs::is_directory(f.Backup("cub/model.gone")));
  EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Cub/model.gone.txt")), "not a folder");
}

// Values that name one file twice, in one variant or across two, or aircraft.cfg itself: each
// file has one step, a file another variant names stays, and the aircraft.cfg step alone
// decides about aircraft.cfg.
TEST(RemovalScenarioTest, AFileNamedByTwoStepsIsTakenOnce) {
  struct Case {
    const char* label;
    std::string cfg;
    TreeFiles files;
    Tree sim;     // the aircraft folder afterwards
    Tree backup;  // its backup folder afterwards
  };
  const std::string two =
      "[fltsim.0]\r\ntitle=A\r\nchecklist=aircraft\r\n[fltsim.1]\r\ntitle=B\r\ntexture=b\r\n";
  // The two variants name notes.txt through different keys and in different letter case. Comparing
  // like keys only, or comparing exactly, would miss that B still needs the file.
  const std::string crossed =
      "[fltsim.0]\r\ntitle=A\r\nkb_reference=Notes\r\n"
      "[fltsim.1]\r\ntitle=B\r\nkb_checklists=notes\r\n";
  // In the first case checklist=aircraft leads to aircraft.cfg itself; taken as a checklist it
  // would be deleted under variant B. In the second, A is the only variant, so nothing remains of
  // the folder, and notes.txt has one copy with no numbered second one.
  const Case cases[] = {
      {"checklist=aircraft beside another variant",
       two,
       {},
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\ntexture=b"}},
       {{"aircraft.cfg", two}}},
      {"kb_checklists and kb_reference name one file",
       "[fltsim.0]\r\ntitle=A\r\nkb_checklists=notes\r\nkb_reference=notes\r\n",
       {{"Aircraft/Cub/notes.txt", "n"}, {"Aircraft/Cub/readme.txt", "r"}},
       {},
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\nkb_checklists=notes\r\nkb_reference=notes\r\n"},
        {"notes.txt", "n"},
        {"readme.txt", "r"}}},
      {"kb_reference names the file another variant's kb_checklists names",
       crossed,
       {{"Aircraft/Cub/notes.txt", "n"}},
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\nkb_checklists=notes"}, {"notes.txt", "n"}},
       {{"aircraft.cfg", crossed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write({{"Aircraft/Cub/aircraft.cfg", c.cfg}});
    f.Write(c.files);
    f.Build();
    f.Select("A");
    EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    EXPECT_EQ(FilesOf(ReadTree(f.Sim("Aircraft/Cub"))), c.sim);
    EXPECT_EQ(FilesOf(WithoutRecords(ReadTree(f.Backup("cub")))), c.backup);
    // Index 0 is the confirmation and index 1 the closing message, as no tree here has a panel
    // that could bring up the gauge question between them. A second step for a file already taken
    // would show up here as a failed operation.
    EXPECT_EQ(f.frontend.details[1], "");  // nothing failed on the way
  }
}

// Phase 7 goes without backup copies, so it must not take what others still need.
TEST(RemovalScenarioTest, TheFolderStaysWhenOthersNeedIt) {
  struct Case {
    const char* label;
    TreeFiles extra;
    std::string stays;  // a file that must come through
  };
  // Kit's alias names Jet with no subfolder, so the borrowed panel.cfg lies directly in the
  // aircraft folder, outside Jet's panel folder. Sparing part folders alone would not save it.
  const Case cases[] = {
      {"another panel borrows the panel.cfg in the aircraft folder itself",
       {{"Aircraft/Jet/panel.cfg", "gauge00=jet_gauges!x\r\n"},
        {"Aircraft/Kit/aircraft.cfg", "[fltsim.0]\r\ntitle=Kit\r\n"},
        {"Aircraft/Kit/panel/panel.cfg", "[fltsim]\r\nalias=Jet\r\n"}},
       "Aircraft/Jet/panel.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kJet);
    f.Write(c.extra);
    f.Build();
    f.Select("Jet");
    EXPECT_EQ(f.Remove({true, false}), RemovalOutcome::kCompleted);
    EXPECT_TRUE(stdfs::exists(f.Sim(c.stays)));
    // Sparing the borrowed file must not turn into sparing everything: Jet's own flight model
    // still goes.
    EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet/jet.air")));
  }
}

}  // namespace
}  // namespace hb::test
