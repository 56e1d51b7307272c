// FolderRelations: one folder is one folder, however a path reaches it.
#include "platform/folder_relations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::Native;
using test::TempDir;
using test::WriteTree;

// CollapsePath is checked as pure text work, so none of these folders need exist. A link in front
// of ".." would therefore not be followed here.
TEST(CollapsePathTest, DotsAndRepeatedSeparatorsGoAsText) {
  struct Row {
    const char* path;
    const char* collapsed;
  };
  // A ".." removes the component before it. In a rooted path a surplus ".." is dropped, so
  // "/../../sim" gives "/sim". In a relative path it has to stay: in "a/../../b" the first ".."
  // uses up "a", the second has nothing left to remove, and "../b" remains.
  const Row rows[] = {
      {"/sim/Aircraft/C172/./panel", "/sim/Aircraft/C172/panel"},
      {"/sim//Aircraft\\\\C172\\panel\\", "/sim/Aircraft/C172/panel"},
      {"/sim/Rep/../Aircraft/C172", "/sim/Aircraft/C172"},
      {"/../../sim", "/sim"},
      {"a/../../b", "../b"},
      {"/", "/"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CollapsePath(r.path), Native(r.collapsed)) << r.path;
  }
}

class FolderRelationsTest : public ::testing::Test {
 protected:
  FolderRelationsTest() : fs(MakeNativeFileSystem()) {
    // C1720 begins with the text of C172, so a comparison by bare prefix would wrongly place it in
    // or below C172.
    WriteTree(dir.path(), {{"Sim/Aircraft/C172/panel/panel.cfg", "x"},
                           {"Sim/Aircraft/C172/texture/t.bmp", "t"},
                           {"Sim/Aircraft/C1720/aircraft.cfg", "x"},
                           {"Sim/Rep/panel/panel.cfg", "x"}});
  }

  std::string P(const std::string& relative) const { return dir / relative; }

  TempDir dir;
  std::unique_ptr<FileSystem> fs;
};

TEST_F(FolderRelationsTest, SpellingsOfOneFolderAreTheSameFolder) {
  FolderRelations relations(*fs);
  const std::string panel = P("Sim/Aircraft/C172/panel");
  for (const std::string& spelling :
       {P("sim/aircraft/c172/panel"), P("Sim/Aircraft/C172/./panel/"),
        P("Sim/Rep/../Aircraft/C172//panel"), P("Sim/Aircraft/C172") + "\\panel"}) {
    EXPECT_TRUE(relations.Same(spelling, panel)) << spelling;
    EXPECT_TRUE(relations.IsBelow(spelling, P("Sim/Aircraft/C172"))) << spelling;
  }
  // Resolve answers with the spelling found on disk, not the one it was given.
  EXPECT_EQ(relations.Resolve(P("sim/aircraft/c172/PANEL")), panel);
  EXPECT_FALSE(relations.Same(P("Sim/Aircraft/C1720"), P("Sim/Aircraft/C172")));
  EXPECT_FALSE(relations.IsBelow(P("Sim/Aircraft/C1720"), P("Sim/Aircraft/C172")));
  // IsBelow is strict, so a folder is not below itself; IsSameOrBelow is the query that accepts
  // equality.
  EXPECT_FALSE(relations.IsBelow(P("Sim/Aircraft/C172"), P("Sim/Aircraft/C172")));
  EXPECT_TRUE(relations.IsSameOrBelow(P("Sim/Aircraft/C172"), P("sim/aircraft/c172/")));
  // A path that does not exist yet is still placed by its text.
  EXPECT_TRUE(relations.IsBelow(P("Sim/Aircraft/C172/new/deeper"), P("Sim/Aircraft")));
}

TEST_F(FolderRelationsTest, AFolderReachedThroughALinkIsThatFolder) {
  std::error_code error;
  // drive_c and Sim share no text below the temporary folder, so the answers that follow can only
  // come from following the link, on either side of the comparison.
  std::filesystem::create_directory_symlink(P("Sim"), P("drive_c"), error);
  if (error) {
    GTEST_SKIP() << "links cannot be made here: " << error.message();
  }
  FolderRelations relations(*fs);
  EXPECT_TRUE(relations.Same(P("drive_c/Aircraft/C172"), P("Sim/Aircraft/C172")));
  EXPECT_TRUE(relations.IsBelow(P("Sim/Aircraft/C172/panel"), P("drive_c/Aircraft/C172")));
  EXPECT_TRUE(relations.IsBelow(P("drive_c/Aircraft/C172/panel"), P("Sim/Aircraft")));
  EXPECT_FALSE(relations.IsBelow(P("Sim/Rep/panel"), P("drive_c/Aircraft")));
}

TEST_F(FolderRelationsTest, AQueryThatFailsIsNeitherYesNorNo) {
  test::FailingFileSystem failing(*fs);
  // The two paths differ as text, so a plain "false" would look believable. The exception is
  // required so that a caller cannot take an unanswered question for "different folders".
  failing.FailFrom(test::FsOp::kIdentity, 1);
  FolderRelations relations(failing);
  EXPECT_THROW(relations.Same(P("Sim/Rep/panel"), P("Sim/Aircraft/C172/panel")), FileSystemError);
}

}  // namespace
}  // namespace hb
