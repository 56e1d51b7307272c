// hbroom's exit statuses and the stream each text goes to: results on standard output, error
// messages, warnings and questions on the error stream.
#include <gtest/gtest.h>

#include "app/change_lock.h"
#include "cli_fixture.h"
#include "platform/native_file_system.h"
#include "platform/program_lock.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

// Runs whole commands through CliFixture and ties each outcome to its status: 0 for done, 1 for a
// failure, 2 for a request that cannot be met and 3 for a No. Results are compared in full on
// standard output, while the error stream is searched for a question or message. A second test
// compares the whole tree before and after a No. Asked adds the answer hint that hbroom prints
// behind a question.
std::string Asked(const char* question) {
  return std::string(question) + " [y/N] ";
}

TEST(ExitStatusTest, EachOutcomeHasItsStatusAndItsStream) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;     // all of standard output
    std::string errHas;  // a text the error stream holds; empty: it holds nothing
    TreeFiles sim = {};  // written below the simulator folder first
    bool otherCopy = false;
  };
  const std::string lockBusy = std::string(kAnotherCopyBusy) + "\n";
  const std::vector<Case> cases = {
      {"inventory", {"inventory"}, "", 0, "Cub\nCub\nCub Solo\n", ""},
      {"removal done",
       {"remove", "Cub Solo", "--yes", "--gauges", "yes"},
       "",
       0,
       "Remove process completed.\n",
       ""},
      // A declined command changed nothing and prints nothing on standard output.
      {"removal answered No",
       {"remove", "Cub", "--index", "1"},
       "n\n",
       3,
       "",
       Asked(texts::kConfirmRemoval) + "The process was canceled by user.\n"},
      {"removal without an answer",
       {"remove", "Cub", "--index", "2"},
       "",
       3,
       "",
       "The process was canceled by user.\n"},
      // The gauge question's No keeps the gauges; the removal is done all the same.
      {"gauges kept",
       {"remove", "Cub Solo", "--gauges", "no"},
       "y\n",
       0,
       "Remove process completed.\n",
       Asked(texts::kConfirmRemoval)},
      // --yes asks nothing: the gauges stay unless --gauges yes, and it says so.
      {"gauges kept by --yes",
       {"remove", "Cub Solo", "--yes"},
       "",
       0,
       "Remove process completed.\n",
       "hbroom remove: --yes keeps the gauges; give --gauges yes to remove them too\n"},
      {"removal's error message",
       {"remove", "Loose", "--yes"},
       "",
       1,
       "",
       std::string(texts::kRemovalError) + "\n",
       {{"Aircraft/aircraft.cfg", "[fltsim.0]\r\ntitle=Loose\r\n"}}},
      {"removal, another copy at work",
       {"remove", "Cub Solo", "--yes"},
       "",
       1,
       "",
       lockBusy,
       {},
       true},
      {"sweep done", {"sweep", "--yes"}, "", 0, "moved stray.gau\n", ""},
      {"sweep answered No", {"sweep"}, "n\n", 3, "", Asked(kAskSweep)},
      {"sweep, another copy at work", {"sweep", "--yes"}, "", 1, "", lockBusy, {}, true},
      {"sweep, a panel unread",
       {"sweep", "--yes"},
       "",
       1,
       "",
       std::string(kSweepRefused) + "\n",
       {{"Aircraft/Odd/panel/panel.cfg", "alias=Broken\\panel\r\n"},
        {"Aircraft/Broken/panel/panel.cfg/", ""}}},
      {"emptying done",
       {"empty", "temp", "--yes"},
       "",
       0,
       std::string(texts::kTempEmptied) + "\n",
       ""},
      {"emptying answered No", {"empty", "temp"}, "n\n", 3, "", Asked(texts::kAskEmptyTemp)},
      {"emptying, another copy at work",
       {"empty", "unused", "--yes"},
       "",
       1,
       "",
       lockBusy,
       {},
       true},
      {"bad arguments", {"remove", "Cub", "--force"}, "", 2, "", "unexpected argument '--force'"},
      {"no such variant", {"remove", "Nobody", "--yes"}, "", 2, "", "no variant is titled"},
      {"no Aircraft folder",
       {"inventory", "--sim", "."},
       "",
       2,
       "",
       "No Aircraft folder was found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CliFixture f;
    WriteTree(f.tmp / "Sim", c.sim);
    std::unique_ptr<ProgramLock> otherCopy;
    if (c.otherCopy) {
      otherCopy = TryLockProgram(f.tmp / "Work/hbroom.lock");
      ASSERT_NE(otherCopy, nullptr);
    }
    const CommandRun run = f.Run(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    if (c.errHas.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    }
  }
}

// A removal that completes with failed operations has left something of the variant behind:
// exit 1, as the help says, with the closing message and its list as they are.
TEST(ExitStatusTest, ARemovalThatListsFailedOperationsExitsOne) {
  CliFixture f;
  const std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  const std::string locked = f.tmp / "Sim/Aircraft/Cub/texture.a/a.bmp";
  fs->SetAttributes(locked, kAttrReadOnly);
  const CommandRun run = f.Run({"remove", "Cub", "--index", "1", "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.rfind("Remove process completed.\n", 0), 0U) << run.out;
  EXPECT_NE(run.out.find(" operations failed.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(locked), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("the operations its message lists failed"), std::string::npos);
  EXPECT_TRUE(stdfs::exists(locked));
}

// What a No leaves: nothing of the simulator or the working folders changes.
TEST(ExitStatusTest, ANoChangesNothing) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"remove", "Cub Solo"}, std::vector<std::string>{"sweep"},
        std::vector<std::string>{"empty", "temp"}}) {
    SCOPED_TRACE(args[0]);
    CliFixture f;
    // Both working folders exist before the snapshot, so creating them would not show up as a
    // change, and the file in Temp_Path gives the emptying something to lose.
    WriteTree(f.tmp / "Work", {{"Temp_Path/old/a.air", "a"}, {"Unused Gauges/", ""}});
    const auto before = f.All();
    EXPECT_EQ(f.Run(args, "n\n").status, 3);
    auto after = f.All();
    // The lock file is the one thing a canceled run may leave behind, so it is taken out before
    // the trees are compared.
    after.erase("Work/hbroom.lock");
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace hb::test
