// hbroom settings writes hbroom_set.cfg as NEXT STEP does, and refuses what no other command
// would take.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/commands.h"
#include "cli_fixture.h"

namespace hb::test {
namespace {

// Each row runs the command in a fixture of its own and compares status, error text and the
// settings file. A refused row must leave no file behind, not even a partial one.
TEST(SettingsCommandTest, WritesTheSettingsFileOrRefuses) {
  struct Case {
    const char* label;
    std::vector<std::string> args;  // %tmp: the temporary folder; %sim: its Sim, resolved
    int status;
    std::string written;  // the file's bytes; empty: no file
    // An err of "*" leaves the message unchecked; an empty one demands a silent error stream.
    std::string err;
  };
  const std::vector<Case> cases = {
      {"the first version unless given",
       {"settings", "--sim", "%tmp/Sim"},
       kExitDone,
       "%tmp/Sim\r\n1",
       ""},
      {"a version",
       {"settings", "--sim", "%tmp/Sim", "--version", "3"},
       kExitDone,
       "%tmp/Sim\r\n3",
       ""},
      {"a relative folder is written absolute",
       {"settings", "--sim", "../Sim"},
       kExitDone,
       "%sim\r\n1",
       ""},
      {"no folder",
       {"settings"},
       kExitUsage,
       "",
       "hbroom settings: which simulator folder? give --sim FOLDER\n"},
      {"no version such",
       {"settings", "--sim", "%tmp/Sim", "--version", "5"},
       kExitUsage,
       "",
       "hbroom settings: --version takes 1, 2, 3 or 4 (usage: hbroom settings --sim FOLDER "
       "[--version N])\n"},
      {"a folder without Aircraft", {"settings", "--sim", "%tmp/Work"}, kExitUsage, "", "*"},
      {"a folder that is not there",
       {"settings", "--sim", "%tmp/Gone"},
       kExitUsage,
       "",
       "hbroom: the simulator folder %tmp/Gone does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CliFixture f;
    // Puts this fixture's folders in place of the placeholders, each four characters long. The
    // text is taken by value, so the row itself stays as written. Each loop searches again from
    // the start until none is left, so a folder's path must not contain the placeholder it
    // replaces.
    const auto fill = [&](std::string text) {
      for (std::size_t at; (at = text.find("%sim")) != std::string::npos;) {
        text.replace(at, 4, f.tmp / "Sim");
      }
      for (std::size_t at; (at = text.find("%tmp")) != std::string::npos;) {
        text.replace(at, 4, f.tmp.path());
      }
      return text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      args.push_back(fill(arg));
    }
    // Straight to hbroom: the fixture's Run would add a --sim where the row gives none.
    std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Braces evaluate their items from left to right, so hbroom has finished before out and err
    // are read. As arguments in parentheses the order would not be guaranteed, and the texts could
    // be taken while still empty.
    const CommandRun run{RunHbroom(*fs, args, in, out, err), out.str(), err.str()};
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.err != "*") {
      EXPECT_EQ(run.err, fill(c.err));
    }
    const std::string settings = f.tmp / "Work/hbroom_set.cfg";
    if (c.written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(settings));
    } else {
      // Compared byte for byte: the folder, CRLF, then the version with no line end after it.
      EXPECT_EQ(ReadBytes(settings), fill(c.written));
      EXPECT_EQ(run.out, "Settings file created successfully!\n");
    }
  }
}

}  // namespace
}  // namespace hb::test
