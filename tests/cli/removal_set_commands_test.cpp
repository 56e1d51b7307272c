// hbroom remove over several variants: titles with an --index each, --from FILE, the plan of the
// set in --dry-run, and the arguments it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

namespace stdfs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// The fixture holds two variants titled Cub, so --index must say which one is meant, and it binds
// to the title just before it. The plan is checked first, as text and as JSON; then the same set
// is removed for real and the files on disk must agree with that plan.
TEST(RemovalSetCommandsTest, SeveralTitlesEachWithItsIndexAreOneRemoval) {
  CliFixture f;
  const Tree before = f.All();
  const CommandRun plan = f.Run({"remove", "--dry-run", "Cub", "--index", "2", "Cub Solo"});
  EXPECT_EQ(plan.status, 0) << plan.err;
  // With position 0, rfind matches only at the very start, so this checks that the output begins
  // with the set's headline.
  EXPECT_EQ(plan.out.rfind("2 variants: \"Cub\", \"Cub Solo\"\n", 0), 0u) << plan.out;
  EXPECT_NE(plan.out.find("texture.b  (for \"Cub\")"), std::string::npos) << plan.out;
  EXPECT_NE(plan.out.find("texture.solo  (for \"Cub Solo\")"), std::string::npos) << plan.out;
  // texture.a belongs to the Cub of --index 1, which is not in the set, so the plan must not
  // mention it anywhere.
  EXPECT_EQ(plan.out.find("texture.a"), std::string::npos) << plan.out;
  EXPECT_NE(plan.out.find("\nRemoving frees "), std::string::npos) << plan.out;
  // The titles are given the other way round here, yet the variants must be listed as Cub, then
  // Cub Solo: their order does not follow the command line.
  const CommandRun json =
      f.Run({"remove", "--dry-run", "--json", "Cub Solo", "Cub", "--index", "2"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"variants\":[\"Cub\",\"Cub Solo\"],\"blocker\":\"\",\"freed\":{", 0),
            0u)
      << json.out;
  EXPECT_NE(json.out.find("\"alsoRemoved\":[{\"title\":\"Cub Solo\""), std::string::npos)
      << json.out;
  // Compared after both dry runs, so neither the text nor the JSON plan may have changed the tree.
  EXPECT_EQ(f.All(), before);

  const CommandRun run = f.Run({"remove", "--yes", "Cub", "--index", "2", "Cub Solo"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Remove process completed.\n");
  EXPECT_TRUE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.a/a.bmp"));
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.b"));
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.solo"));
  EXPECT_EQ(ReadBytes(f.tmp / "Sim/Aircraft/Cub/aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Cub\r\ntexture=a\r\n");
}

TEST(RemovalSetCommandsTest, TitlesComeFromAFileOneALine) {
  CliFixture f;
  // The line ends in CRLF and a blank one follows. Neither the carriage return nor the blank line
  // may end up in a title, or the set would name a variant that does not exist.
  WriteTree(f.tmp / "Work", {{"prune.txt", "Cub Solo\r\n\r\n"}});
  // The title in the file and the one on the command line make one set, and --index 1 still goes
  // with Cub.
  const CommandRun run = f.Run({"remove", "--yes", "--from", "prune.txt", "Cub", "--index", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.a"));
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.solo"));
  // The Cub that stays is [fltsim.0] here with texture=b and in the test above with texture=a:
  // whichever sections are cut out, the one left is numbered 0.
  EXPECT_EQ(ReadBytes(f.tmp / "Sim/Aircraft/Cub/aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Cub\r\ntexture=b\r\n");
}

TEST(RemovalSetCommandsTest, TheSetIsListedAsOneRecordAndRestoredOneVariantAtATime) {
  CliFixture f;
  ASSERT_EQ(f.Run({"remove", "--yes", "Cub", "--index", "2", "Cub Solo"}).status, 0);
  const CommandRun list = f.Run({"restore", "--list"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("removal\tcomplete\t2 variants: Cub, Cub Solo\n"), std::string::npos)
      << list.out;
  // The id is the first tab-separated field, and the one removal so far makes the first line the
  // right one.
  const std::string id = list.out.substr(0, list.out.find('\t'));

  const CommandRun dry = f.Run({"restore", "--dry-run", "--only", "Cub Solo", id});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("texture.solo"), std::string::npos) << dry.out;
  EXPECT_EQ(dry.out.find("texture.b"), std::string::npos) << dry.out;

  const CommandRun one = f.Run({"restore", "--yes", "--only", "Cub Solo", id});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(ReadBytes(f.tmp / "Sim/Aircraft/Cub/texture.solo/s.bmp"), "s");
  EXPECT_FALSE(stdfs::exists(f.tmp / "Sim/Aircraft/Cub/texture.b"));
  // The command is well formed but its variant is back already, so the status is 1, not the 2 of a
  // refused argument.
  const CommandRun again = f.Run({"restore", "--yes", "--only", "Cub Solo", id});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("\"Cub Solo\" of the record " + id + " was restored already"),
            std::string::npos)
      << again.err;
  // Without --only the record gives back what is still missing; the Cub Solo restored earlier must
  // not make this fail.
  const CommandRun rest = f.Run({"restore", "--yes", id});
  EXPECT_EQ(rest.status, 0) << rest.err;
  EXPECT_EQ(ReadBytes(f.tmp / "Sim/Aircraft/Cub/texture.b/b.bmp"), "b");
  const CommandRun inventory = f.Run({"inventory"});
  // One line a variant: two Cubs and one Cub Solo. A Cub Solo section put back twice would make
  // four.
  EXPECT_EQ(std::count(inventory.out.begin(), inventory.out.end(), '\n'), 3) << inventory.out;
}

TEST(RemovalSetCommandsTest, RefusedSetsExitTwoWithOneLineAndChangeNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Where Cub Solo stands beside a faulty title, it would be accepted alone: one bad title refuses
  // the whole set.
  const Case cases[] = {
      {{"remove", "--index", "1", "Cub", "Cub Solo"}, "--index follows the title it chooses"},
      {{"remove", "Cub", "--index", "1", "--index", "2", "Cub Solo"}, "two --index for 'Cub'"},
      {{"remove", "Cub Solo", "Cub"}, "2 variants are titled 'Cub'"},
      {{"remove", "Cub Solo", "Nobody"}, "no variant is titled 'Nobody'"},
      {{"remove", "--from", "missing.txt"}, "--from missing.txt cannot be read"},
      {{"restore", "--only", "", "20261223T222541Z"}, "--only takes a title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A new fixture for each row keeps a change made by one from hiding in the next row's starting
    // tree.
    CliFixture f;
    const Tree before = f.All();
    const CommandRun run = f.Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(f.All(), before);
  }
}

}  // namespace
}  // namespace hb::test
