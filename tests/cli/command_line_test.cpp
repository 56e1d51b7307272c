// hbroom's command line: the exact error line and exit status of every argument it refuses, and
// what it does with an exception no command expected.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/hbroom.h"
#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Runs in an empty working folder, so an argument wrongly accepted cannot reach real folders.
class CommandLineTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so previous already holds the old folder
  // when the current directory changes.
  CommandLineTest() { stdfs::current_path(tmp.path()); }
  // The body runs before the members are destroyed, so the process has left the temporary folder
  // by the time tmp goes; Windows, for one, will not remove a process's current directory.
  ~CommandLineTest() override { stdfs::current_path(previous); }

  // Takes the file system as an argument so that a test can pass one that fails. Standard input is
  // empty, so a question would meet its end at once instead of waiting.
  CommandRun Run(FileSystem& fs, const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHbroom(fs, args, in, out, err);
    return {status, out.str(), err.str()};
  }
  CommandRun Run(const std::vector<std::string>& args) { return Run(*fs, args); }

  TempDir tmp;
  stdfs::path previous = stdfs::current_path();
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
};

TEST_F(CommandLineTest, RefusedArgumentsGiveTheirLineAndStatusTwo) {
  // The usage endings are written out here rather than taken from the command table, so a changed
  // synopsis fails the test until the expected text is changed too.
  const std::string inventory =
      " (usage: hbroom inventory [--sim FOLDER] [--json] [--long] [--sizes])\n";
  const std::string remove =
      " (usage: hbroom remove [--index N] [--gauges yes|no] [--yes] [--dry-run] [--json] "
      "[--sim FOLDER] [--from FILE] [--] TITLE...)\n";
  const std::string sweep = " (usage: hbroom sweep [--dry-run] [--yes] [--sim FOLDER])\n";
  const std::string empty = " (usage: hbroom empty temp|unused [--yes])\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // An option with a value takes the next argument whatever it looks like: in "--json --sim
  // --json" the second --json is the folder's name, and in "--index --yes Cub" the index is
  // "--yes", refused as no number. At the end of the line the value is missing instead, which has
  // its own message. The index has an upper limit as well: 1234567890 would fit a 32-bit int and
  // is still refused. An unexpected argument is reported ahead of a missing title, as "remove
  // --force" shows.
  const std::vector<Case> cases = {
      {{"frobnicate"}, "hbroom: unknown command 'frobnicate' (try hbroom --help)\n"},
      {{"inventory", "--xml"}, "hbroom inventory: unexpected argument '--xml'" + inventory},
      {{"inventory", "--sim"}, "hbroom inventory: --sim needs a FOLDER after it" + inventory},
      {{"inventory", "Cub"}, "hbroom inventory: unexpected argument 'Cub'" + inventory},
      {{"inventory", "--yes"}, "hbroom inventory: unexpected argument '--yes'" + inventory},
      {{"inventory", "--json", "--sim", "--json"},
       "hbroom: the simulator folder --json does not exist\n"},
      {{"inventory", "--long", "--json"},
       "hbroom inventory: --long and --json exclude each other" + inventory},
      {{"inventory", "--", "--json"}, "hbroom inventory: unexpected argument '--json'" + inventory},
      {{"remove"}, "hbroom remove: which variant?" + remove},
      {{"remove", "--yes", "--json"}, "hbroom remove: which variant?" + remove},
      {{"remove", "Cub", "--index", "0"}, "hbroom remove: --index takes a number from 1" + remove},
      {{"remove", "Cub", "--index", "1x"}, "hbroom remove: --index takes a number from 1" + remove},
      {{"remove", "Cub", "--index", "1234567890"},
       "hbroom remove: --index takes a number from 1" + remove},
      {{"remove", "--index", "--yes", "Cub"},
       "hbroom remove: --index takes a number from 1" + remove},
      {{"remove", "Cub", "--index"}, "hbroom remove: --index needs a number N after it" + remove},
      {{"remove", "Cub", "--gauges", "maybe"}, "hbroom remove: --gauges takes yes or no" + remove},
      {{"remove", "Cub", "--gauges"}, "hbroom remove: --gauges needs yes or no after it" + remove},
      {{"remove", "Cub", "--sim"}, "hbroom remove: --sim needs a FOLDER after it" + remove},
      {{"remove", "Cub", "--force"}, "hbroom remove: unexpected argument '--force'" + remove},
      {{"remove", "--force"}, "hbroom remove: unexpected argument '--force'" + remove},
      {{"remove", "-x"}, "hbroom remove: unexpected argument '-x'" + remove},
      {{"remove", "-"}, "hbroom remove: unexpected argument '-'" + remove},
      // After "--" nothing is an option.
      {{"remove", "--"}, "hbroom remove: which variant?" + remove},
      // The first refused argument is the one reported.
      {{"remove", "Cub", "--index", "0", "--force"},
       "hbroom remove: --index takes a number from 1" + remove},
      {{"remove", "Cub", "--force", "--index", "0"},
       "hbroom remove: unexpected argument '--force'" + remove},
      {{"sweep", "--all"}, "hbroom sweep: unexpected argument '--all'" + sweep},
      {{"sweep", "--json"}, "hbroom sweep: unexpected argument '--json'" + sweep},
      {{"sweep", "--sim"}, "hbroom sweep: --sim needs a FOLDER after it" + sweep},
      {{"sweep", "now"}, "hbroom sweep: unexpected argument 'now'" + sweep},
      {{"empty"}, "hbroom empty: temp or unused?" + empty},
      {{"empty", "--yes"}, "hbroom empty: temp or unused?" + empty},
      {{"empty", "everything"}, "hbroom empty: unexpected argument 'everything'" + empty},
      {{"empty", "temp", "unused"}, "hbroom empty: unexpected argument 'unused'" + empty},
      {{"empty", "--sim", "Sim"}, "hbroom empty: unexpected argument '--sim'" + empty},
      {{"empty", "--dry-run", "temp"}, "hbroom empty: unexpected argument '--dry-run'" + empty},
      {{"empty", "--", "--yes"}, "hbroom empty: unexpected argument '--yes'" + empty},
      {{"help", "frobnicate"}, "hbroom help: unknown command 'frobnicate' (try hbroom --help)\n"},
      {{"help", "remove", "Cub"},
       "hbroom help: unexpected argument 'Cub' (usage: hbroom help [COMMAND])\n"},
  };
  for (const Case& c : cases) {
    // The arguments themselves name a failing case, since the table has no label for it.
    std::string label;
    for (const std::string& a : c.args) {
      label += a + " ";
    }
    SCOPED_TRACE(label);
    const CommandRun run = Run(c.args);
    EXPECT_EQ(run.status, 2);
    // The whole stream is compared, so a second error line or a warning before it would fail as
    // well.
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // The cases share one working folder, so this covers them all: a refusal has to come before
  // anything is written there, the lock file hbroom.lock included.
  EXPECT_EQ(ReadTree(tmp.path()), (std::map<std::string, std::string>{}));
}

TEST_F(CommandLineTest, UsageWithoutACommandAndOnRequest) {
  const CommandRun none = Run({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err.rfind("Usage: hbroom COMMAND [OPTIONS]\n", 0), 0u) << none.err;
  EXPECT_EQ(none.out, "");
  for (const char* help : {"help", "--help", "-h"}) {
    const CommandRun run = Run({help});
    EXPECT_EQ(run.status, 0);
    // The same text goes to standard output with status 0 when asked for, and to the error stream
    // with status 2 when the command is missing, so the first run serves as the expected value.
    EXPECT_EQ(run.out, none.err) << help;
    EXPECT_EQ(run.err, "");
    // One command's help: the usage line its refusals show, then what it does.
    const CommandRun one = Run({help, "empty"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out,
              "usage: hbroom empty temp|unused [--yes]\nempty Temp_Path or Unused Gauges\n");
  }
}

TEST_F(CommandLineTest, AnUnexpectedFailureIsOneLineAndStatusOne) {
  // Both folders exist, so the run is not refused with status 2 for a missing Aircraft folder
  // before it reaches the failure planted below.
  WriteTree(tmp.path(), {{"Sim/Aircraft/", ""}, {"Sim/Gauges/", ""}});
  FailingFileSystem failing(*fs);
  // The first request for the current directory fails. RunHbroom has to turn that into a line and
  // a status; an exception it let through would fail the test before the checks.
  failing.FailNth(FsOp::kCurrentDirectory, 1);
  const CommandRun run = Run(failing, {"inventory", "--sim", tmp / "Sim"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // strerror gives the platform's own wording for EIO, the error the planted failure carries, so
  // the expected line does not depend on one system's text.
  EXPECT_EQ(run.err, std::string("hbroom: current directory : ") + std::strerror(EIO) + "\n");
}

}  // namespace
}  // namespace hb::test
