// What hbroom tells a person at the terminal: one message for a record that is not there, the
// records as JSON, the count of variants, the help of every option, a dry run that ends where
// its plan ends, and a declined sweep on the error stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli_fixture.h"
#include "removal/removal_texts.h"

namespace hb::test {
namespace {

TEST(CommandFeedbackTest, MessagesOfTheCommandLine) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string errHas;  // empty: nothing on the error stream
  };
  const std::string noRecord = "(hbroom restore --list lists them)\n";
  const std::vector<Case> cases = {
      {"an id of no form",
       {"restore", "NOPE"},
       "",
       kExitUsage,
       "hbroom restore: no removal record has the id 'NOPE' " + noRecord},
      {"an id of the form, unknown",
       {"restore", "20990101T000000Z"},
       "",
       kExitUsage,
       "hbroom restore: no removal record has the id '20990101T000000Z' " + noRecord},
      {"one variant of the title",
       {"remove", "Cub Solo", "--index", "2"},
       "",
       kExitUsage,
       "hbroom remove: only 1 variant is titled 'Cub Solo'\n"},
      {"two variants of the title",
       {"remove", "Cub", "--index", "3"},
       "",
       kExitUsage,
       "hbroom remove: only 2 variants are titled 'Cub'\n"},
      {"a declined sweep", {"sweep"}, "n\n", kExitDeclined, std::string(texts::kCancelled) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CliFixture f;
    const CommandRun run = f.Run(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    // Only the end is compared, because the declined sweep has already written its question to the
    // same stream before the cancel line.
    EXPECT_TRUE(run.err.ends_with(c.errHas)) << run.err;
  }
}

TEST(CommandFeedbackTest, TheRecordsAsJson) {
  CliFixture f;
  // Leaves one record for the list below to show; both questions are answered by options, as
  // standard input is empty here.
  ASSERT_EQ(f.Run({"remove", "--yes", "--gauges", "yes", "Cub Solo"}).status, 0);
  const CommandRun list = f.Run({"restore", "--list", "--json"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out.rfind("{\"records\":[{\"id\":\"", 0), 0U) << list.out;
  // The closing brackets are part of the expected text: Cub Solo's record must be the last in the
  // array, and no record may be listed as unreadable.
  EXPECT_NE(list.out.find("\"kind\":\"removal\",\"state\":\"complete\",\"title\":\"Cub Solo\","
                          "\"of\":\"\"}],\"unreadable\":[]}\n"),
            std::string::npos)
      << list.out;
  EXPECT_EQ(f.Run({"restore", "--json", "20990101T000000Z"}).status, kExitUsage);
}

TEST(CommandFeedbackTest, TheHelpOfRemoveNamesEveryOptionOfItsUsage) {
  CliFixture f;
  const CommandRun help = f.Run({"help", "remove"});
  ASSERT_EQ(help.status, 0);
  const std::string synopsis = FindSubCommand("remove")->synopsis;
  std::size_t options = 0;
  for (std::size_t at = synopsis.find("[--"); at != std::string::npos;
       at = synopsis.find("[--", at + 1)) {
    // The name runs from after the bracket to the first space or closing bracket: in "[--index N]"
    // the space is 8 past at, so 8 - 1 = 7 characters, "--index", are taken.
    const std::string option = synopsis.substr(at + 1, synopsis.find_first_of(" ]", at) - at - 1);
    // "[--]" matches the search as well, but it marks the end of the options and is none itself.
    if (option == "--") {
      continue;
    }
    ++options;
    EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos) << option;
  }
  // Without a fixed count the test would pass if the search found nothing; an option added to the
  // synopsis has to raise it.
  EXPECT_EQ(options, 7U);
}

TEST(CommandFeedbackTest, ADryRunEndsWhereItsPlanEnds) {
  CliFixture f;
  // Solo is the only variant in its folder, unlike the fixture's Cub, so removing it takes the
  // whole folder and the plan reaches its last step.
  WriteTree(
      f.tmp / "Sim/Aircraft/Solo",
      {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Solo\r\ntexture=x\r\n"}, {"texture.x/x.bmp", "x"}});
  const CommandRun dry = f.Run({"remove", "--dry-run", "Solo"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  const std::size_t last = dry.out.rfind("\nThen the folder ");
  ASSERT_NE(last, std::string::npos) << dry.out;
  const std::string end = dry.out.substr(last + 1);
  EXPECT_NE(end.find(" goes; nothing else is left in it.\nRemoving frees "), std::string::npos)
      << end;
  // The two files are aircraft.cfg and x.bmp; nothing may be printed after this total.
  EXPECT_TRUE(end.ends_with(" (2 files)\n")) << end;
}

}  // namespace
}  // namespace hb::test
