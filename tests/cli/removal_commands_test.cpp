// hbroom remove, sweep and empty: what they print, what they change on disk, their exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/change_lock.h"
#include "cli_fixture.h"
#include "platform/code_page.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "platform/program_lock.h"
#include "removal/freed_space.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"
#include "support/code_page_override.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// A path as a JSON string holds it: with its backslashes doubled.
std::string JsonEscaped(const std::string& path) {
  std::string out;
  for (char c : path) {
    // Only backslashes are handled, so the path must hold no quotation marks or control
    // characters. A path with forward slashes comes back unchanged.
    out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return out;
}

TEST(RemovalCommandsTest, BadArgumentsExitTwoWithOneLine) {
  // The fixture has two variants titled Cub and one titled Cub Solo. Indexes count from 1 among
  // variants of the same title, so 0 is refused for any title and 3 is one too many for Cub.
  const std::vector<std::vector<std::string>> cases = {
      {"remove"},
      {"remove", "Cub Solo", "--index", "0"},
      {"remove", "Cub Solo", "--gauges", "maybe"},
      {"remove", "Cub Solo", "--force"},
      {"remove", "Nobody"},
      {"remove", "Cub"},  // two variants have that title
      {"remove", "Cub", "--index", "3"},
      {"sweep", "--all"},
      {"empty"},
      {"empty", "everything"},
  };
  for (const std::vector<std::string>& args : cases) {
    // A new fixture for each case, so that a command which did change something could not affect
    // the cases after it.
    CliFixture f;
    const Tree before = f.All();
    const CommandRun run = f.Run(args);
    std::string label;
    for (const std::string& a : args) {
      label += a + " ";
    }
    SCOPED_TRACE(label);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    // The snapshot covers the working folder as well as the simulator folder, so bad arguments
    // must not even leave an empty Temp_Path or a lock file behind.
    EXPECT_EQ(f.All(), before);
  }
}

// Titles that look like options are named after "--", even one spelt like an option.
TEST(RemovalCommandsTest, ATitleBeginningWithADashFollowsTheEndOfTheOptions) {
  CliFixture f;
  // Each variant has a texture folder of its own, so removing one shows clearly whether the other
  // was left alone.
  WriteTree(
      f.tmp / "Sim/Aircraft/Dash",
      {{"aircraft.cfg",
        "[fltsim.0]\r\ntitle=-Cub-\r\ntexture=x\r\n[fltsim.1]\r\ntitle=--yes\r\ntexture=y\r\n"},
       {"texture.x/x.bmp", "x"},
       {"texture.y/y.bmp", "y"}});
  const CommandRun dashed = f.Run({"remove", "--dry-run", "--", "-Cub-"});
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_NE(dashed.out.find("Variant: -Cub-\n"), std::string::npos) << dashed.out;
  // "--yes" after "--" is the title, so the question is still asked.
  const CommandRun optionLike = f.Run({"remove", "--", "--yes"}, "n\n");
  // Status 3 means that the user answered No. If "--yes" had been read as the option, no question
  // would have been asked and the status would differ.
  EXPECT_EQ(optionLike.status, 3);
  EXPECT_NE(optionLike.err.find(texts::kConfirmRemoval), std::string::npos);
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Aircraft/Dash/texture.y/y.bmp"));

  const CommandRun run = f.Run({"remove", "--yes", "--", "-Cub-"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The backup lies under the aircraft folder's name in lower case: Dash becomes dash.
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Temp_Path/dash/texture.x/x.bmp"), "x");
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Dash/texture.x"));
  EXPECT_EQ(ReadBytes(f.tmp / "Sim/Aircraft/Dash/texture.y/y.bmp"), "y");
}

TEST(RemovalCommandsTest, DryRunPrintsThePlanAndChangesNothing) {
  CliFixture f;
  f.Run({"sweep", "--dry-run"});  // makes nothing either
  const Tree before = f.All();
  // Index 2 picks the second Cub, whose texture folder is texture.b. The plan must not mention the
  // files of texture.a, which belong to the first.
  const CommandRun text = f.Run({"remove", "Cub", "--index", "2", "--dry-run"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("Variant: Cub\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("texture.b"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("texture.a/"), std::string::npos) << text.out;
  const CommandRun json = f.Run({"remove", "Cub Solo", "--dry-run", "--json"});
  EXPECT_EQ(json.status, 0);
  // A backwards search from position 0 can match only at the start, so the title must be the first
  // member of the object.
  EXPECT_EQ(json.out.rfind("{\"title\":\"Cub Solo\"", 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\"gaugeQuestion\":true"), std::string::npos) << json.out;
  // Compared here, before the test itself adds another aircraft to the tree.
  EXPECT_EQ(f.All(), before);

  // A variant alone in its folder: what phase 7 will back up is listed with its copy.
  WriteTree(f.tmp / "Sim/Aircraft/Solo",
            {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Solo\r\n"}, {"readme.txt", "r"}});
  // The backup path in the plan is where the copy would go. Nothing is there yet, since a dry run
  // copies nothing.
  const CommandRun solo = f.Run({"remove", "Solo", "--dry-run", "--json"});
  EXPECT_NE(solo.out.find("\"leftoverFiles\":[{\"source\":\"" +
                          JsonEscaped(f.tmp / "Sim/Aircraft/Solo/readme.txt") + "\",\"backup\":\"" +
                          JsonEscaped(f.tmp / "Work/Temp_Path/solo/readme.txt") +
                          "\",\"numbered\":false,\"alreadyThere\":false}]"),
            std::string::npos)
      << solo.out;
  // The folder goes: aircraft.cfg and readme.txt, as the disk counts them.
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // The space a file takes depends on the disk's block size, so the expected figure is asked from
  // the file system and not written as a number.
  const FreedSpace freed = {fs->AllocatedSize(f.tmp / "Sim/Aircraft/Solo/aircraft.cfg") +
                                fs->AllocatedSize(f.tmp / "Sim/Aircraft/Solo/readme.txt"),
                            2};
  EXPECT_NE(solo.out.find("\"freed\":{\"bytes\":" + std::to_string(freed.bytes) +
                          ",\"files\":2,\"text\":\"" + FreedSpaceText(freed) + "\"}}"),
            std::string::npos)
      << solo.out;
}

// inventory --sizes ends each line with the figure the variant's dry run gives, the text lists
// after a tab each and the JSON object in each row.
TEST(RemovalCommandsTest, InventorySizesAreTheDryRunsFigures) {
  CliFixture f;
  // All three forms are taken from the same untouched tree. The dry runs below change nothing, so
  // their figures can be compared with these.
  const CommandRun text = f.Run({"inventory", "--sizes"});
  const CommandRun longList = f.Run({"inventory", "--sizes", "--long"});
  const CommandRun json = f.Run({"inventory", "--sizes", "--json"});
  ASSERT_EQ(text.status, 0) << text.err;
  struct Line {
    const char* title;
    const char* index;
    const char* section;
  };
  std::string expected;
  std::string expectedLong;
  // The index counts within a title and the section within the file, which is why Cub Solo has
  // index 1 but stands in [fltsim.2].
  for (const Line& line : {Line{"Cub", "1", "[fltsim.0]"}, Line{"Cub", "2", "[fltsim.1]"},
                           Line{"Cub Solo", "1", "[fltsim.2]"}}) {
    // The title follows "--" at the end, after all the options, so this call would work for a
    // title beginning with a dash too.
    const std::string dry =
        f.Run({"remove", "--index", line.index, "--dry-run", "--json", "--", line.title}).out;
    const std::size_t at = dry.find("\"freed\":{\"bytes\":");
    ASSERT_NE(at, std::string::npos) << dry;
    // The searched key is 17 characters long, so the stream starts at the first digit. From
    // 4096,"files":2 it reads 4096, skips the 9 characters up to the next digit and reads 2.
    std::istringstream numbers(dry.substr(at + 17));
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    numbers >> bytes;
    numbers.ignore(9);  // ,"files":
    numbers >> files;
    // A failed read leaves 0 in the count, so this also catches a change in the JSON's layout that
    // the fixed offsets would miss.
    ASSERT_GT(files, 0U) << dry;
    const std::string figure = "\t" + std::to_string(bytes) + "\t" + std::to_string(files) + "\n";
    expected += line.title + figure;
    expectedLong += std::string(line.title) + "\t" + Native("Aircraft/Cub/aircraft.cfg") + "\t" +
                    line.section + figure;
    // The closing brace is part of the search: the two figures must be the last members of the
    // row, and 2 files cannot match 20.
    EXPECT_NE(json.out.find("\"FreedBytes\":" + std::to_string(bytes) +
                            ",\"FreedFiles\":" + std::to_string(files) + "}"),
              std::string::npos)
        << json.out;
  }
  EXPECT_EQ(text.out, expected);
  EXPECT_EQ(longList.out, expectedLong);
}

TEST(RemovalCommandsTest, RemoveBacksUpInTheWorkingFolderAndRebuilds) {
  CliFixture f;
  // The option --yes answers the confirmation, and --gauges answers the separate question about
  // the variant's gauges.
  const CommandRun run = f.Run({"remove", "Cub Solo", "--yes", "--gauges", "yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Remove process completed.\n");
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Temp_Path/cub/texture.solo/s.bmp"), "s");
  // A gauge removed with the aircraft is backed up in a Gauges folder inside that aircraft's
  // backup, not in Unused Gauges, which is only created here.
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Temp_Path/cub/Gauges/cub_gauges.gau"), "g");
  EXPECT_TRUE(stdfs::is_directory(f.tmp / "Work/Unused Gauges"));
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/panel.solo"));
  // The sweep question after the rebuild is answered No.
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Gauges/stray.gau"));
}

TEST(RemovalCommandsTest, AnswersComeFromTheTerminalWithoutYes) {
  CliFixture f;
  const Tree before = f.All();
  // The input holds one answer. A refusal gives status 3, and both the question and the cancel
  // message go to the error stream, which leaves standard output empty.
  const CommandRun no = f.Run({"remove", "Cub", "--index", "1"}, "n\n");
  EXPECT_EQ(no.status, 3);
  EXPECT_EQ(no.out, "");
  EXPECT_NE(no.err.find("The process was canceled by user.\n"), std::string::npos);
  EXPECT_NE(no.err.find("Confirm to delete the selected aircraft's files? [y/N]"),
            std::string::npos);
  // The working folders and the lock may be made before the question is asked, so they are taken
  // out before comparing. Erasing a key that is absent does nothing, so the test does not insist
  // that they exist.
  Tree after = f.All();
  after.erase("Work/Temp_Path/");
  after.erase("Work/Unused Gauges/");
  after.erase("Work/hbroom.lock");
  EXPECT_EQ(after, before);

  // The same command again on the same tree: the refusal must have left everything ready for a
  // removal.
  const CommandRun yes = f.Run({"remove", "Cub", "--index", "1"}, "y\n");
  EXPECT_EQ(yes.status, 0);
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.a"));
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.b/b.bmp"));
}

// hbroom started inside the aircraft folder it would empty: its working folders would lie in
// the simulator folder, where backups mix with what they back up, so the command is refused,
// however --sim reaches it.
TEST(RemovalCommandsTest, WorkingFoldersInTheSimulatorFolderAreRefused) {
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "--sim through a link" : "--sim ../..");
    CliFixture f;
    // The lock file is written in advance, so the two snapshots agree on it whether or not the run
    // opens it.
    WriteTree(f.tmp / "Sim/Aircraft/Pack",
              {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Last\r\nsim=last\r\n"},
               {"last.air", "air"},
               {"readme.txt", "r"},
               {"hbroom.lock", ""}});
    // Seen from Sim/Aircraft/Pack, two steps up is Sim.
    std::string sim = "../..";
    if (throughALink) {
      // With an error code the call reports a system without links instead of throwing, and the
      // test is skipped. The pass without a link has already run by then.
      std::error_code ec;
      stdfs::create_directory_symlink(f.tmp / "Sim", f.tmp / "Link", ec);
      if (ec) {
        GTEST_SKIP() << "no links here";
      }
      sim = f.tmp / "Link";
    }
    // The working folders are placed in the current folder, so this puts Temp_Path inside the
    // aircraft that is to be removed. The snapshot is taken after it, just before the run.
    stdfs::current_path(f.tmp / "Sim/Aircraft/Pack");
    const Tree before = f.All();
    const CommandRun run = f.Run({"remove", "Last", "--yes", "--sim", sim});
    // Status 1 stands for a command that was understood but could not be carried out; bad
    // arguments give 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(JoinPath(f.tmp / "Sim/Aircraft/Pack", "Temp_Path") +
                           " lies in the simulator folder"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(f.All(), before);
  }
}

// A working folder, or a folder the removal writes in one, that is a link would take the
// program's writes and deletions somewhere else: the command names it and changes nothing.
TEST(RemovalCommandsTest, ALinkedWorkingFolderIsRefusedAndNothingChanges) {
  struct Case {
    const char* label;
    std::string link;    // below the temporary folder
    std::string target;  // the same
    std::vector<std::string> args;
  };
  // The first three cases link a working folder itself. The last three go one level deeper each
  // time the removal would write: the backup folder, the records folder in it, and a folder that
  // would receive files.
  const std::vector<Case> cases = {
      {"empty temp, Temp_Path a link to an aircraft folder",
       "Work/Temp_Path",
       "Sim/Aircraft/Cub",
       {"empty", "temp", "--yes"}},
      {"empty unused, Unused Gauges a link to Gauges",
       "Work/Unused Gauges",
       "Sim/Gauges",
       {"empty", "unused", "--yes"}},
      {"the sweep into Unused Gauges linked into an aircraft",
       "Work/Unused Gauges",
       "Sim/Aircraft/Bravo",
       {"sweep", "--yes"}},
      {"a removal whose backup folder is a link to another aircraft",
       "Work/Temp_Path/cub",
       "Sim/Aircraft/Bravo",
       {"remove", "Cub Solo", "--yes"}},
      {"a removal whose records folder is a link",
       "Work/Temp_Path/cub/removals",
       "Sim/Aircraft/Bravo",
       {"remove", "Cub Solo", "--yes"}},
      {"a removal whose backup folder holds a link",
       "Work/Temp_Path/cub/texture.solo",
       "Sim/Aircraft/Bravo",
       {"remove", "Cub Solo", "--yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CliFixture f;
    // The lock and the working folders exist beforehand, so a refused command has no reason to
    // create anything and the snapshots can be compared without exceptions.
    WriteTree(f.tmp.path(), {{"Sim/Aircraft/Bravo/aircraft.cfg", "[fltsim.0]\r\ntitle=Bravo\r\n"},
                             {"Sim/Aircraft/Bravo/bravo.air", "b"},
                             {"Work/hbroom.lock", ""},
                             {"Work/Temp_Path/cub/", ""},
                             {"Work/Unused Gauges/", ""}});
    // The link needs a free place, so the folder made above is removed first. For a path that does
    // not exist, such as the records folder, this does nothing.
    stdfs::remove_all(f.tmp / c.link);
    std::error_code ec;
    stdfs::create_directory_symlink(f.tmp / c.target, f.tmp / c.link, ec);
    if (ec) {
      GTEST_SKIP() << "no links here";
    }
    const Tree before = f.All();
    const CommandRun run = f.Run(c.args);
    EXPECT_EQ(run.status, 1);
    // The message must name the link itself, not only the working folder that contains it, so the
    // user can find what to remove.
    EXPECT_NE(run.err.find(f.tmp / c.link), std::string::npos) << run.err;
    EXPECT_EQ(f.All(), before) << run.err;
  }
}

// A link in Unused Gauges that reaches the gauge itself holds its bytes, but it is no copy: the
// gauge is saved beside it, never deleted on the link's word.
TEST(RemovalCommandsTest, ALinkInUnusedGaugesIsNoCopyOfTheGauge) {
  CliFixture f;
  std::error_code ec;
  // The folder must exist before a link can be created in it.
  stdfs::create_directories(f.tmp / "Work/Unused Gauges");
  stdfs::create_symlink(f.tmp / "Sim/Gauges/stray.gau", f.tmp / "Work/Unused Gauges/stray.gau", ec);
  if (ec) {
    GTEST_SKIP() << "no links here";
  }
  const CommandRun run = f.Run({"sweep", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "moved stray.gau as stray (2).gau\n");
  // Read after the gauge has left its old place, so these bytes must come from a real copy; the
  // link's target is gone by now.
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Unused Gauges/stray (2).gau"), "s");
}

TEST(RemovalCommandsTest, AnotherCopyAtWorkEndsTheCommandOnTheErrorStream) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"remove", "Cub Solo", "--yes"},
        std::vector<std::string>{"empty", "temp", "--yes"}}) {
    SCOPED_TRACE(args[0]);
    CliFixture f;
    // An old backup gives the emptying something to delete, so an unchanged tree shows that it
    // stopped in time.
    WriteTree(f.tmp / "Work", {{"Temp_Path/old/a.air", "a"}, {"hbroom.lock", ""}});
    const Tree before = f.All();
    // The test plays the other copy by holding the lock. The pointer must live until the run is
    // over, because destroying it releases the lock; that happens at the end of each pass.
    const std::unique_ptr<ProgramLock> otherCopy = TryLockProgram(f.tmp / "Work/hbroom.lock");
    ASSERT_NE(otherCopy, nullptr);
    const CommandRun run = f.Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("hbroom: ") + kAnotherCopyBusy + "\n");
    EXPECT_EQ(f.All(), before);
  }
}

TEST(RemovalCommandsTest, EmptyExitsOneWhenSomethingStays) {
  CliFixture f;
  WriteTree(f.tmp / "Work", {{"Temp_Path/old/a.air", "a"}, {"Temp_Path/Thumbs.db", "t"}});
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  // The system attribute is what makes the emptying pass over this file. Its neighbour, the old
  // folder, has no such mark and must still go.
  fs->SetAttributes(f.tmp / "Work/Temp_Path/Thumbs.db", kAttrSystem);
  const CommandRun left = f.Run({"empty", "temp", "--yes"});
  EXPECT_EQ(left.status, 1);
  EXPECT_NE(left.out.find("Thumbs.db: a system file, which the emptying never deletes"),
            std::string::npos)
      << left.out;
  EXPECT_FALSE(stdfs::exists(f.tmp / "Work/Temp_Path/old"));

  // Once the attribute is cleared, the same command finishes the work and its status returns to 0.
  // Temp_Path itself stays, as an empty folder.
  fs->SetAttributesNormal(f.tmp / "Work/Temp_Path/Thumbs.db");
  EXPECT_EQ(f.Run({"empty", "temp", "--yes"}).status, 0);
  EXPECT_TRUE(stdfs::is_empty(f.tmp / "Work/Temp_Path"));
}

TEST(RemovalCommandsTest, RemovalThatStopsInItsErrorExitsOne) {
  CliFixture f;
  // An aircraft.cfg lying directly in Aircraft has no folder of its own. The inventory lists it,
  // but its removal ends in the error checked here.
  WriteTree(f.tmp / "Sim/Aircraft", {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Loose\r\n"}});
  const CommandRun run = f.Run({"remove", "Loose", "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The error box and its detail, then hbroom's own line on what that means.
  EXPECT_EQ(run.err.rfind("Error - while removing the current selected aircraft.\n", 0), 0u)
      << run.err;
  const std::string last = "hbroom remove: the removal stopped before changing anything\n";
  // Compares the end of the error text. Taking the smaller length keeps the subtraction from going
  // below zero when the text is shorter than the expected line, where substr would throw.
  EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), last.size())), last)
      << run.err;
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Aircraft/aircraft.cfg"));
}

TEST(RemovalCommandsTest, SweepListsAndMovesAndEmptyEmpties) {
  CliFixture f;
  // A dry run prints bare file names; the real sweep below puts "moved" before each one.
  const CommandRun dry = f.Run({"sweep", "--dry-run"});
  EXPECT_EQ(dry.out, "stray.gau\n");
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Gauges/stray.gau"));
  const CommandRun sweep = f.Run({"sweep", "--yes"});
  EXPECT_EQ(sweep.status, 0);
  EXPECT_EQ(sweep.out, "moved stray.gau\n");
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Unused Gauges/stray.gau"), "s");
  // A gauge that is still in use stays where it is.
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Gauges/cub_gauges.gau"));

  // Works on the folder the sweep has just filled, so the order of these steps matters: there must
  // be something to delete.
  const CommandRun empty = f.Run({"empty", "unused", "--yes"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "The Unused Gauges Folder is now empty\n");
  EXPECT_TRUE(stdfs::is_empty(f.tmp / "Work/Unused Gauges"));
}

TEST(RemovalCommandsTest, SweepRefusesWhenAPanelIsUnreadOrAnotherCopyIsAtWork) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    bool otherCopy;  // else a lender's panel.cfg cannot be read (it is a folder)
  };
  const std::vector<Case> cases = {
      {"sweep, a panel unread", {"sweep", "--yes"}, false},
      {"dry run, a panel unread", {"sweep", "--dry-run"}, false},
      {"sweep, another copy at work", {"sweep", "--yes"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CliFixture f;
    std::unique_ptr<ProgramLock> lock;
    if (c.otherCopy) {
      lock = TryLockProgram(f.tmp / "Work/hbroom.lock");
      ASSERT_NE(lock, nullptr);
    } else {
      // Odd borrows its panel from Broken, whose panel.cfg is a folder and cannot be read. A gauge
      // named only in an unread panel would look unused, so the sweep must not go ahead on partial
      // knowledge, not even to list.
      WriteTree(f.tmp / "Sim/Aircraft", {{"Odd/panel/panel.cfg", "alias=Broken\\panel\r\n"},
                                         {"Broken/panel/panel.cfg/", ""}});
    }
    const CommandRun run = f.Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The lender's path shows broken in lower case although the disk has Broken. The text ends
    // before the system's own reason, which is left open.
    const std::string said = c.otherCopy
                                 ? std::string(kAnotherCopyBusy) + "\n"
                                 : std::string(kSweepRefused) + "\n" +
                                       (f.tmp / "Sim/Aircraft/broken/panel/panel.cfg") + ": ";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Gauges/stray.gau"));
    EXPECT_FALSE(stdfs::exists(f.tmp / "Work/Unused Gauges/stray.gau"));
  }
}

TEST(RemovalCommandsTest, SweepSavesUnderAnotherNameBesideADifferentFile) {
  CliFixture f;
  // The name is taken by a file with other contents. Both must survive, so the gauge gets the next
  // free name, stray (2).gau, and the older file keeps its bytes.
  WriteTree(f.tmp / "Work", {{"Unused Gauges/stray.gau", "older"}});
  const CommandRun run = f.Run({"sweep", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "moved stray.gau as stray (2).gau\n");
  // Standard output lists the moves, while the notice about changed names goes to the error stream
  // with each old and new name.
  EXPECT_EQ(run.err, std::string(kSweepRenamed) + "\nstray.gau -> stray (2).gau\n");
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Unused Gauges/stray.gau"), "older");
  EXPECT_EQ(ReadBytes(f.tmp / "Work/Unused Gauges/stray (2).gau"), "s");
}

#ifndef _WIN32
// The plan's JSON names the entries Wine cannot open, as its text does, and only where there
// are some. (Windows makes none of these names.)
TEST(RemovalCommandsTest, ThePlansJsonNamesWhatWineCannotOpen) {
  CliFixture f;
  WriteTree(f.tmp / "Sim/Aircraft/Dev",
            {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Dev\r\nsim=con\r\n"}, {"con.air", "air"}});
  const CommandRun dev = f.Run({"remove", "Dev", "--dry-run", "--json"});
  EXPECT_EQ(dev.status, 0) << dev.err;
  // The end of the searched text fixes the place of the list, directly before removeFolder, and
  // shows that con.air is its last entry.
  EXPECT_NE(dev.out.find("\"wineCannotOpen\":[{\"path\":\"" +
                         JsonEscaped(f.tmp / "Sim/Aircraft/Dev/con.air") +
                         "\",\"reason\":\"Wine takes its name for the device CON and opens "
                         "that, never the file\"}],\"removeFolder\""),
            std::string::npos)
      << dev.out;
  const CommandRun solo = f.Run({"remove", "Cub Solo", "--dry-run", "--json"});
  // With nothing to report the key is left out altogether; there is no empty array.
  EXPECT_EQ(solo.out.find("wineCannotOpen"), std::string::npos) << solo.out;
}

// On Windows the system converts names itself; a POSIX disk holds them as Wine wrote them.
TEST(RemovalCommandsTest, AWindows1252ValueFindsTheFolderWineNamedInUtf8) {
  // Declared before the fixture, so the code page is already set while the tree is made and while
  // every command runs.
  const CodePageOverride codePage(1252);
  // Turns E9 into C3 A9 and leaves ASCII as it is, so whole paths can be passed through it. A byte
  // that cannot be converted would make value() throw.
  const auto utf8 = [](const std::string& ansi) { return Utf8FromAnsi(ansi, 1252).value(); };
  CliFixture f;
  // aircraft.cfg holds Windows-1252 bytes; the folder names are UTF-8, as Wine writes them.
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Caravan \xE9t\xE9\r\ntexture=\xE9t\xE9\r\n"
      "[fltsim.1]\r\ntitle=Caravan \x80\r\ntexture=\x8A\r\n";
  WriteTree(f.tmp / "Sim/Aircraft", {{utf8("Caravan_\xE9t\xE9/aircraft.cfg"), cfg},
                                     {utf8("Caravan_\xE9t\xE9/texture.\xE9t\xE9/a.bmp"), "a"},
                                     {utf8("Caravan_\xE9t\xE9/texture.\x8A/b.bmp"), "b"}});
  const std::string folder = utf8(f.tmp / "Sim/Aircraft/Caravan_\xE9t\xE9");

  const CommandRun dry = f.Run({"remove", "Caravan \xE9t\xE9", "--dry-run", "--json"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  // The value in aircraft.cfg is the single byte E9 where the folder's name has two bytes. The
  // plan must find the folder all the same and print its name as the disk has it.
  EXPECT_NE(dry.out.find("{\"kind\":\"texture\",\"name\":\"" + utf8("texture.\xE9t\xE9") +
                         "\",\"isFolder\":true,\"remove\":true,\"keepReason\":\"\""),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("\"files\":[{\"source\":\"" + folder + utf8("/texture.\xE9t\xE9/a.bmp")),
            std::string::npos)
      << dry.out;

  // Removes the first variant for real. The second then moves up from [fltsim.1] to [fltsim.0], as
  // the file's final text shows, and its texture folder stays.
  const CommandRun run = f.Run({"remove", "Caravan \xE9t\xE9", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(stdfs::exists(folder + utf8("/texture.\xE9t\xE9")));
  EXPECT_EQ(ReadBytes(folder + utf8("/texture.\x8A/b.bmp")), "b");
  EXPECT_EQ(ReadBytes(f.tmp / utf8("Work/Temp_Path/caravan_\xE9t\xE9/texture.\xE9t\xE9/a.bmp")),
            "a");
  // The file's text stays in the code page.
  EXPECT_EQ(ReadBytes(folder + "/aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Caravan \x80\r\ntexture=\x8A");
}
#endif  // _WIN32

}  // namespace
}  // namespace hb::test
