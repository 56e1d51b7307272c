// hbroom restore and recover: the records listed, a removal undone and its undoing refused a
// second time, and the changing commands held back while a removal cut short waits.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

// Takes a field of the first line, n counting from 0: each step moves just past the next tab. In
// "id\tremoval\n", n = 1 starts at 3 and stops at the line end. Without a closing tab or line end
// the rest of the text is returned, so empty output gives an empty field.
std::string Field(const std::string& line, int n) {
  std::size_t from = 0;
  for (int i = 0; i < n; ++i) {
    from = line.find('\t', from) + 1;
  }
  return line.substr(from, line.find_first_of("\t\n", from) - from);
}

// Compares the simulator's folder alone, because a restore does not bring the working folder back
// to its former state: it adds a record of its own.
std::map<std::string, std::string> Sim(const CliFixture& f) {
  return ReadTree(f.tmp / "Sim");
}

TEST(RestoreCommandsTest, ARemovalIsListedAndUndoneOnce) {
  CliFixture f;
  const auto before = Sim(f);
  ASSERT_EQ(f.Run({"remove", "--yes", "--gauges", "yes", "Cub Solo"}).status, 0);
  const auto removed = Sim(f);

  const CommandRun list = f.Run({"restore", "--list"});
  ASSERT_EQ(list.status, 0) << list.err;
  const std::string id = Field(list.out, 0);
  // Cutting at "removal" drops the fields before it, which differ from run to run, and the exact
  // match then shows that this is the only record.
  EXPECT_EQ(list.out.substr(list.out.find("removal")), "removal\tcomplete\tCub Solo\n");

  const CommandRun dry = f.Run({"restore", "--dry-run", id});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("Cub Solo (removed "), std::string::npos);
  EXPECT_NE(dry.out.find("panel.solo"), std::string::npos) << dry.out;
  EXPECT_EQ(Sim(f), removed);

  EXPECT_EQ(f.Run({"restore", id}, "n\n").status, 3);
  EXPECT_EQ(Sim(f), removed);

  const CommandRun restore = f.Run({"restore", "--yes", id});
  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_NE(restore.out.find("Restore process completed."), std::string::npos);
  EXPECT_EQ(Sim(f), before);

  // The first restore marked the removal's record as restored, so the same id is now refused with
  // status 1.
  const CommandRun again = f.Run({"restore", "--yes", id});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("was restored already"), std::string::npos) << again.err;
  const CommandRun after = f.Run({"restore", "--list"});
  // Newest first: the restore, then the removal it undid.
  EXPECT_NE(after.out.substr(0, after.out.find('\n')).find("\trestore\tcomplete\tCub Solo"),
            std::string::npos)
      << after.out;
  EXPECT_NE(after.out.find(id + "\t"), std::string::npos);
  EXPECT_NE(after.out.find("removal\trestored\tCub Solo"), std::string::npos) << after.out;
}

TEST(RestoreCommandsTest, ACutShortRemovalHoldsBackChangesUntilItIsRecovered) {
  CliFixture f;
  const auto before = Sim(f);
  {
    // The program stops half-way through the removal of Cub Solo, past its record.
    std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
    FailingFileSystem killing(*native);
    killing.KillAtChange(10);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_THROW(
        RunHbroom(killing,
                  {"remove", "--sim", f.tmp / "Sim", "--yes", "--gauges", "yes", "Cub Solo"}, in,
                  out, err),
        Killed);
  }
  const std::string id = Field(f.Run({"restore", "--list"}).out, 0);
  ASSERT_FALSE(id.empty());
  const auto halfway = f.All();
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"remove", "--yes", "--index", "1", "Cub"},
        std::vector<std::string>{"sweep", "--yes"},
        std::vector<std::string>{"empty", "temp", "--yes"},
        std::vector<std::string>{"restore", "--yes", id}}) {
    const CommandRun held = f.Run(command);
    EXPECT_EQ(held.status, 1) << command[0];
    EXPECT_NE(held.err.find("The removal of \"Cub Solo\" was cut short (record " + id + ")."),
              std::string::npos)
        << held.err;
    EXPECT_NE(held.err.find("hbroom recover --rollback " + id), std::string::npos);
  }
  EXPECT_EQ(f.All(), halfway);

  EXPECT_EQ(f.Run({"recover", id}).status, 2);
  const CommandRun rollback = f.Run({"recover", "--rollback", id});
  EXPECT_EQ(rollback.status, 0) << rollback.err;
  EXPECT_EQ(Sim(f), before);
  EXPECT_EQ(f.Run({"remove", "--yes", "--index", "1", "Cub"}).status, 0);
}

// The program stopped before the n-th change of `args`, a removal; false when it ran through.
bool StoppedRemoval(CliFixture& f, int n, std::vector<std::string> args) {
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  FailingFileSystem killing(*native);
  killing.KillAtChange(n);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  args.insert(args.begin() + 1, {"--sim", f.tmp / "Sim"});
  try {
    RunHbroom(killing, args, in, out, err);
  } catch (const Killed&) {
    return true;
  }
  return false;
}

// A finish keeps a read-only file as the removal does and lists it: then, as for hbroom remove,
// something of the variant stayed, and the status says so.
TEST(RestoreCommandsTest, AFinishThatKeptFilesExitsOne) {
  bool kept = false;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("stopped before change " + std::to_string(n));
    CliFixture f;
    const std::string locked = f.tmp / "Sim/Aircraft/Cub/texture.a/a.bmp";
    MakeNativeFileSystem()->SetAttributes(locked, kAttrReadOnly);
    if (!StoppedRemoval(f, n, {"remove", "--yes", "--gauges", "yes", "--index", "1", "Cub"})) {
      break;
    }
    const std::string id = Field(f.Run({"restore", "--list"}).out, 0);
    if (id.empty()) {
      continue;  // stopped before its record was written
    }
    const CommandRun finish = f.Run({"recover", "--finish", id});
    ASSERT_EQ(finish.out.rfind("Recovery completed.\n", 0), 0U) << finish.out;
    const bool listed = finish.out.find(locked) != std::string::npos;
    kept = kept || listed;
    EXPECT_EQ(finish.status, listed ? 1 : 0) << finish.out << finish.err;
    EXPECT_EQ(finish.err.find("the operations its message lists failed") != std::string::npos,
              listed)
        << finish.err;
  }
  EXPECT_TRUE(kept) << "no stop left the read-only file to the finish";
}

// Temp_Path serves every simulator folder: a removal cut short in one holds back the changing
// commands of that one only, but emptying Temp_Path, which would take its backups, for all.
TEST(RestoreCommandsTest, ARecordCutShortHoldsBackOnlyItsOwnSimulatorFolder) {
  CliFixture f;
  std::filesystem::copy(f.tmp / "Sim", f.tmp / "Other", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(StoppedRemoval(f, 10, {"remove", "--yes", "--gauges", "yes", "Cub Solo"}));
  const std::string id = Field(f.Run({"restore", "--list"}).out, 0);
  ASSERT_FALSE(id.empty());

  const CommandRun other =
      f.Run({"remove", "--sim", f.tmp / "Other", "--yes", "--gauges", "yes", "Cub Solo"});
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_FALSE(std::filesystem::exists(f.tmp / "Other/Aircraft/Cub/texture.solo"));
  EXPECT_EQ(f.Run({"remove", "--yes", "--index", "1", "Cub"}).status, 1);
  const CommandRun empty = f.Run({"empty", "temp", "--yes"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("hbroom recover --rollback " + id), std::string::npos) << empty.err;
  EXPECT_EQ(f.Run({"recover", "--rollback", id}).status, 0);
}

}  // namespace
}  // namespace hb::test
