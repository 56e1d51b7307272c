// Removals of several variants at once: which parts the set takes with it, one rewrite of each
// aircraft.cfg, whole folders, one question, one record, one rebuild, and a set that stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "records/record_store.h"
#include "removal/removal_set_plan.h"
#include "removal/removal_texts.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// Three variants of one folder; A and B share a texture folder, which C uses too when
// `cShares`.
TreeFiles Fleet(bool cShares) {
  // With "own", texture.shared is left without a user once A and B go, so it must be removed. With
  // "shared", C still needs it.
  const std::string cTexture = cShares ? "shared" : "own";
  return {
      {"Aircraft/Fleet/aircraft.cfg",
       "[fltsim.0]\r\ntitle=Fleet A\r\nsim=fleet\r\ntexture=shared\r\n\r\n"
       "[fltsim.1]\r\ntitle=Fleet B\r\nsim=fleet\r\ntexture=shared\r\n\r\n"
       "[fltsim.2]\r\ntitle=Fleet C\r\nsim=fleet\r\ntexture=" +
           cTexture + "\r\n"},
      {"Aircraft/Fleet/fleet.air", "air"},
      {"Aircraft/Fleet/texture.shared/s.bmp", "s"},
      {"Aircraft/Fleet/texture.own/o.bmp", "o"},
  };
}

// Counts whole transcript lines equal to the given text, so a line that merely contains the text
// does not count.
std::size_t CountLines(const RecordingFrontend& frontend, const std::string& line) {
  const std::vector<std::string>& t = frontend.transcript;
  return static_cast<std::size_t>(std::count(t.begin(), t.end(), line));
}

// Runs the same removal twice, where the one difference is whether C keeps texture.shared in use.
// The titles are given as B then A, against their order in aircraft.cfg.
TEST(RemovalSetTest, APartOnlyTheSetUsesGoesOnceAndOneAnyRemainingVariantUsesStays) {
  for (const bool cShares : {false, true}) {
    SCOPED_TRACE(cShares ? "C uses the shared texture too" : "only A and B use it");
    RemovalFixture f;
    f.Write(Fleet(cShares));
    f.Build();
    // One answer is enough here: the folder has no panel and there are no gauges, so the
    // confirmation is the one question to answer.
    EXPECT_EQ(f.RemoveSet({"Fleet B", "Fleet A"}, {true}), RemovalOutcome::kCompleted);
    EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Fleet C"}));
    EXPECT_EQ(stdfs::exists(f.Sim("Aircraft/Fleet/texture.shared/s.bmp")), cShares);
    // Entry 0 of Fleet is aircraft.cfg, so the backup must hold its text from before the removal,
    // with all three sections. The shared bitmap joins it just when it was removed. Comparing the
    // whole map also shows that nothing else was backed up, such as texture.own.
    Tree backups = {{"fleet/aircraft.cfg", Fleet(cShares)[0].second}};
    if (!cShares) {
      backups.emplace("fleet/texture.shared/s.bmp", "s");
    }
    EXPECT_EQ(f.BackupFiles(), backups);
    // C was [fltsim.2] and becomes [fltsim.0], because the remaining sections are numbered again
    // from zero. The expected text has no line break at its end, although the one in Fleet has.
    EXPECT_EQ(ReadBytes(f.Sim("Aircraft/Fleet/aircraft.cfg")),
              "[fltsim.0]\r\ntitle=Fleet C\r\nsim=fleet\r\ntexture=" +
                  std::string(cShares ? "shared" : "own"));
    EXPECT_EQ(CountLines(f.frontend, "list: clear"), 1u);  // one rebuild
  }
}

// Red and Blue are all the variants of the Cub, so nothing of its folder has a user left. The
// first answer confirms the removal, the second agrees to take the gauges as well.
TEST(RemovalSetTest, AllVariantsOfAFolderTakeTheFolderWithOneGaugeQuestion) {
  RemovalFixture f;
  f.Write(kCub);
  f.Build();
  // Must be read before the removal, since the expected backup is worked out from these paths and
  // bytes.
  const Tree before = f.SimFiles();
  EXPECT_EQ(f.RemoveSet({"Cub Red", "Cub Blue"}, {true, true}), RemovalOutcome::kCompleted);
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub")));
  EXPECT_FALSE(stdfs::exists(f.Sim("Gauges/cub_gauges.gau")));
  Tree expected;
  // Maps each simulator path to its place in the backup. "Aircraft/Cub/aircraft.cfg" gives below =
  // "Cub/aircraft.cfg" and then "cub/aircraft.cfg", while "Gauges/cub_gauges.gau" becomes
  // "cub/Gauges/cub_gauges.gau". This works because the Cub is the one aircraft in the tree, so
  // every file in it has to reach the backup.
  for (const auto& [path, bytes] : before) {
    const std::string below = path.substr(path.find('/') + 1);  // "Cub/..." or "cub_gauges.gau"
    expected.emplace(path.rfind("Gauges/", 0) == 0 ? "cub/Gauges/" + below
                                                   : "cub" + below.substr(below.find('/')),
                     bytes);
  }
  EXPECT_EQ(f.BackupFiles(), expected);
  EXPECT_EQ(CountLines(f.frontend, std::string("ask: ") + texts::kAskGauges + " -> Yes"), 1u);
  EXPECT_TRUE(f.frontend.list.empty());
}

// Mixes both kinds of removal in one set: the Cub loses one of its two variants and keeps its
// folder, while the Jet and the Glider lose their whole folders.
TEST(RemovalSetTest, VariantsOfThreeFoldersAreOneQuestionAndOneRecord) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  f.Write({{"Aircraft/Glider/aircraft.cfg", "[fltsim.0]\r\ntitle=Glider\r\nsim=glider\r\n"},
           {"Aircraft/Glider/glider.air", "gair"}});
  f.Build();
  // The titles go in as Glider, Jet, Cub Red, but the confirmation below lists them as Cub Red,
  // Glider, Jet. Its order therefore does not follow the order of the selection.
  EXPECT_EQ(f.RemoveSet({"Glider", "Jet", "Cub Red"}, {true, true}), RemovalOutcome::kCompleted);
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"Cub Blue"}));
  const std::string confirm = std::string("ask: ") + texts::kConfirmRemoval + " -> Yes";
  EXPECT_EQ(CountLines(f.frontend, confirm), 1u);
  // The confirmation counts and names them.
  EXPECT_NE(DetailOf(f.frontend, confirm).find("3 variants: \"Cub Red\", \"Glider\", \"Jet\""),
            std::string::npos)
      << DetailOf(f.frontend, confirm);
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Jet")));
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Glider")));
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub/texture.red")));
  // The Cub's panel stays and names cub_gauges; only the Jet's own gauge goes.
  EXPECT_TRUE(stdfs::exists(f.Sim("Gauges/cub_gauges.gau")));
  EXPECT_FALSE(stdfs::exists(f.Sim("Gauges/jet_gauges.gau")));
  // Each folder has its own place in the backup, and a gauge is kept under the aircraft it went
  // with, here jet/Gauges.
  EXPECT_EQ(ReadBytes(f.Backup("glider/glider.air")), "gair");
  EXPECT_EQ(ReadBytes(f.Backup("jet/Gauges/jet_gauges.gau")), "jetg");
  const RecordListing listing = FindRecords(*f.native, f.folders);
  // Has to be an ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(listing.records.size(), 1u);
  const RemovalRecord& record = listing.records.front().record;
  EXPECT_EQ(record.state, RecordState::kComplete);
  EXPECT_EQ(record.variants.size(), 3u);
  // rfind with position 0 can match at the start alone, so this checks that the title begins with
  // the count.
  EXPECT_EQ(record.title.rfind("3 variants: ", 0), 0u) << record.title;
}

// The oracle: the set leaves aircraft.cfg as removing its variants one at a time does.
TEST(RemovalSetTest, SectionsOutOfOrderAreCutInOneRewrite) {
  // The sections stand in the file in the order 2, 0, 3, 1, so neither the section numbers nor the
  // titles follow the position in the text. A cut that took one order for the other would remove
  // the wrong section or leave a wrong number behind.
  const TreeFiles hangar = {
      {"Aircraft/Mix/aircraft.cfg",
       "[General]\r\natc_type=Mix\r\n\r\n"
       "[fltsim.2]\r\ntitle=Z\r\ntexture=z\r\n\r\n"
       "[fltsim.0]\r\ntitle=X\r\ntexture=x\r\n\r\n"
       "[fltsim.3]\r\ntitle=W\r\ntexture=w\r\n\r\n"
       "[fltsim.1]\r\ntitle=Y\r\ntexture=y\r\n"},
      {"Aircraft/Mix/texture.w/w.bmp", "w"},
      {"Aircraft/Mix/texture.z/z.bmp", "z"},
  };
  // Builds the expected result by two single removals, W first and then Z, each rewriting
  // aircraft.cfg. The set is later compared with these bytes, not with a text written out by hand.
  RemovalFixture oneByOne;
  oneByOne.Write(hangar);
  oneByOne.Build();
  oneByOne.Select("W");
  ASSERT_EQ(oneByOne.Remove({true}), RemovalOutcome::kCompleted);
  oneByOne.Select("Z");
  ASSERT_EQ(oneByOne.Remove({true}), RemovalOutcome::kCompleted);

  RemovalFixture f;
  f.Write(hangar);
  f.Build();
  // Y is given twice and must count once. With W, Y and Z gone, X is the one variant left.
  EXPECT_EQ(f.RemoveSet({"W", "Y", "Z", "Y"}, {true}), RemovalOutcome::kCompleted);
  EXPECT_EQ(f.frontend.list, (std::vector<std::string>{"X"}));
  RemovalFixture both;
  both.Write(hangar);
  both.Build();
  // Takes the same two variants as the one-by-one run but in a single call, so the resulting
  // aircraft.cfg must match it byte for byte.
  EXPECT_EQ(both.RemoveSet({"W", "Z"}, {true}), RemovalOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(both.Sim("Aircraft/Mix/aircraft.cfg")),
            ReadBytes(oneByOne.Sim("Aircraft/Mix/aircraft.cfg")));
  EXPECT_EQ(both.frontend.list, oneByOne.frontend.list);
  EXPECT_FALSE(stdfs::exists(both.Sim("Aircraft/Mix/texture.w")));
  EXPECT_FALSE(stdfs::exists(both.Sim("Aircraft/Mix/texture.z")));
}

// A set of one variant must give the same plan and the same plan text as the plain removal of that
// line. Cub Red covers a folder that stays, Jet a folder that goes whole.
TEST(RemovalSetTest, OneLineIsTheRemovalOfOneVariant) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  f.Build();
  for (const std::string title : {"Cub Red", "Jet"}) {
    SCOPED_TRACE(title);
    const std::size_t line = f.LineOf(title);
    const RemovalPlan one = PlanRemoval(*f.native, f.folders, f.inventory, line);
    // The line is passed twice on purpose: the duplicate must neither add a second folder plan nor
    // alter the first.
    const RemovalSetPlan set = PlanRemovalSet(*f.native, f.folders, f.inventory, {line, line});
    ASSERT_EQ(set.folders.size(), 1u);
    EXPECT_EQ(set.folders.front(), one);
    EXPECT_EQ(RenderSetPlanText(set), RenderPlanText(one));
  }
}

// A variant that cannot be planned stops the whole set, named, before anything changes.
TEST(RemovalSetTest, AVariantThatCannotBePlannedStopsTheSetBeforeAnyChange) {
  // Each case gives files to add before the list is built, a change to make after it, and the two
  // pieces of text the error must hold: the variant's name and the reason.
  struct Case {
    const char* label;
    TreeFiles extra;
    void (*afterTheList)(RemovalFixture&);
    const char* named;
    const char* reason;
  };
  const Case cases[] = {
      {"its aircraft.cfg changed",
       {},
       [](RemovalFixture& f) {
         // The list was built while the section was still titled Jet. Now the file holds "Other",
         // so the remembered variant no longer matches what is on disk.
         WriteTree(f.folders.SimFolder,
                   {{"Aircraft/Jet/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"}});
       },
       "\"Jet\"",
       "no longer holds the section"},
      {"two folders differ only in letter case",
       {{"Aircraft/JET/aircraft.cfg", "[fltsim.0]\r\ntitle=Jet Twin\r\n"}},
       [](RemovalFixture&) {},
       "\"Jet\"",
       "differs from it only in letter case"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write(kCub);
    f.Write(kJet);
    f.Write(c.extra);
    // The check for an empty extra comes first because equivalent needs paths that exist, and the
    // first case never writes Aircraft/JET. Where letter case does not count, both names lead to
    // one folder and the case cannot be set up.
    if (!c.extra.empty() && stdfs::equivalent(f.Sim("Aircraft/Jet"), f.Sim("Aircraft/JET"))) {
      continue;  // letter case does not count here: there is one folder
    }
    f.Build();
    // The lines are looked up before the change and passed straight to RemoveSelectedAircraft, so
    // that the change falls between the building of the list and the removal.
    std::vector<std::size_t> lines = {f.LineOf("Cub Red"), f.LineOf("Jet")};
    c.afterTheList(f);
    // Read after the case's own change, so a difference later can come from the removal alone.
    const Tree before = ReadTree(f.folders.SimFolder);
    f.frontend.Answer({true});
    EXPECT_EQ(RemoveSelectedAircraft(*f.native, f.folders, f.inventory, lines, f.frontend),
              RemovalOutcome::kFailed);
    // Cub Red could have been removed by itself, yet it must stay too: the whole tree is compared,
    // not just the Jet.
    EXPECT_EQ(ReadTree(f.folders.SimFolder), before);
    const std::string detail = DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError);
    EXPECT_NE(detail.find(c.named), std::string::npos) << detail;
    EXPECT_NE(detail.find(c.reason), std::string::npos) << detail;
    EXPECT_TRUE(FindRecords(*f.native, f.folders).records.empty());
  }
}

// The second folder's aircraft.cfg cannot be changed: the set stops there, and its message
// names what the first folder had already given up.
TEST(RemovalSetTest, AFailurePartWayStopsAtOnceNamingWhatMoved) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(kJet);
  f.Build();
  FailingFileSystem fs(*f.native);
  // The Cub has no injected failure, so its part of the set runs to the end before the Jet's
  // aircraft.cfg refuses to go.
  fs.FailPath(FsOp::kDelete, f.Sim("Aircraft/Jet/aircraft.cfg"));
  const std::vector<std::string> titles = {"Cub Red", "Jet"};
  // The second answer is No, so the gauges stay out of this removal. The outcome is
  // kFailedPartWay, unlike the kFailed of a set that stops before any change.
  EXPECT_EQ(f.RemoveSet(fs, titles, {true, false}), RemovalOutcome::kFailedPartWay);
  const std::string detail = DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError);
  EXPECT_NE(detail.find("Nothing more was deleted."), std::string::npos) << detail;
  EXPECT_NE(detail.find(f.Sim("Aircraft/Cub/aircraft.cfg")), std::string::npos) << detail;
  EXPECT_NE(detail.find(f.Sim("Aircraft/Cub/texture.red/red.bmp")), std::string::npos) << detail;
  // Nothing of the Jet went.
  EXPECT_TRUE(stdfs::exists(f.Sim("Aircraft/Jet/jet.air")));
  // What the Cub gave up is not put back after the failure, which is why the message has to name
  // those files.
  EXPECT_FALSE(stdfs::exists(f.Sim("Aircraft/Cub/texture.red")));
}

// Every new aircraft.cfg text waits beside its file before the first change: one that cannot be
// written, in whichever folder, stops the set with nothing changed and no text left behind.
TEST(RemovalSetTest, ANewTextThatCannotBeWrittenStopsTheSetBeforeAnyChange) {
  RemovalFixture f;
  f.Write(kCub);
  f.Write(Fleet(false));
  f.Build();
  const Tree before = ReadTree(f.folders.SimFolder);
  FailingFileSystem fs(*f.native);
  fs.AllowConcurrency();
  // The failure hits the Fleet's new text, while nothing is set to fail for the Cub. The Cub must
  // still be left as it was.
  fs.FailPath(FsOp::kWriteReplacement, f.Sim("Aircraft/Fleet/aircraft.cfg"));
  EXPECT_EQ(f.RemoveSet(fs, {"Cub Red", "Fleet A"}, {true}), RemovalOutcome::kFailed);
  // Comparing the whole tree also catches a new text left lying beside either aircraft.cfg, not
  // just a changed one.
  EXPECT_EQ(ReadTree(f.folders.SimFolder), before);
  EXPECT_NE(DetailOf(f.frontend, std::string("error: ") + texts::kRemovalError)
                .find("The new aircraft.cfg cannot be written"),
            std::string::npos);
  EXPECT_TRUE(FindRecords(*f.native, f.folders).records.empty());
}

}  // namespace
}  // namespace hb::test
