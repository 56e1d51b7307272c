// BranchPool: a change the walk makes to the disk runs while no thread of the pool is reading,
// as Windows renames nothing over a file another thread holds open; the threads then go on
// fetching, and a change that throws leaves them going too.
#include "inventory/walk/branch_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

// Reads slowly from several threads at once, counting the reads under way.
class SlowReads final : public FailingFileSystem {
 public:
  using FailingFileSystem::FailingFileSystem;

  bool ConcurrentReads() const override { return true; }
  std::string ReadFile(const std::string& path) override {
    ++reading;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::string bytes = FailingFileSystem::ReadFile(path);
    --reading;
    return bytes;
  }

  std::atomic<int> reading{0};
};

TEST(BranchPoolTest, AChangeRunsWhileNoThreadReadsAndTheThreadsGoOnAfterIt) {
  TempDir dir;
  constexpr std::size_t kBranches = 24;
  TreeFiles files;
  for (std::size_t i = 0; i < kBranches; ++i) {
    const std::string folder = "Aircraft/A" + std::to_string(i);
    files.push_back({folder + "/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"});
    files.push_back({folder + "/panel/panel.cfg", "[Window00]\r\n"});
    files.push_back({folder + "/panel.2/panel.cfg", "[Window00]\r\n"});
  }
  WriteTree(dir.path(), files);
  std::unique_ptr<FileSystem> native = MakeNativeFileSystem();
  SlowReads disk(*native);
  const std::string root = dir / "Aircraft/";
  BranchPool pool(disk, root, "*.cfg", 4);
  std::vector<BranchRoot> roots;
  for (std::size_t i = 0; i < kBranches; ++i) {
    roots.push_back({dir / ("Aircraft/A" + std::to_string(i) + "/"), false});
  }
  pool.Start(roots);

  int changes = 0;
  for (std::size_t i = 0; i < kBranches; ++i) {
    SCOPED_TRACE("branch " + std::to_string(i));
    const FetchedBranch branch = pool.Take(i);
    EXPECT_EQ(branch.files.size(), 3u);
    if (i % 3 == 0) {
      pool.WhileNoneFetches([&] {
        EXPECT_EQ(disk.reading, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(disk.reading, 0);
        ++changes;
      });
    }
    if (i == 10) {
      EXPECT_THROW(pool.WhileNoneFetches([] { throw std::runtime_error("no room"); }),
                   std::runtime_error);
    }
  }
  EXPECT_EQ(changes, 8);
  EXPECT_EQ(disk.Count(FsOp::kRead), static_cast<int>(3 * kBranches));
}

}  // namespace
}  // namespace hb::test
