// PathKey: the one rule for "the same folder" and "below that folder".
#include "platform/path_key.h"

#include <gtest/gtest.h>

#include "platform/path.h"

namespace hb {
namespace {

// Expected values are written with '/' and turned into the platform's separator here. The path is
// taken by value, so the caller's string stays unchanged.
std::string Native(std::string path) {
  for (char& c : path) {
    if (c == '/') {
      c = kSep;
    }
  }
  return path;
}

TEST(PathKeyTest, SpellingsOfOnePathCompareEqual) {
  EXPECT_EQ(PathKey("C:\\Sim\\Aircraft\\"), PathKey("c:/sim/aircraft"));
  EXPECT_EQ(PathKey("/Sim/AIRCRAFT/"), PathKey("/sim/aircraft"));
  // text() is the lower-cased form with native separators, which is why the expected value has to
  // go through Native.
  EXPECT_EQ(PathKey("/Sim/Aircraft").text(), Native("/sim/aircraft"));
  EXPECT_NE(PathKey("/sim/aircraft2"), PathKey("/sim/aircraft"));
}

TEST(PathKeyTest, BelowIsStrictlyInsideAWholeComponent) {
  struct Row {
    const char* path;
    const char* folder;
    bool below;
    const char* relative;
  };
  // The rows cover a trailing separator on either side, equality, a name that merely starts like
  // the folder's, and a parent. An empty folder contains nothing, and wherever IsBelow is false
  // RelativeTo gives an empty string.
  const Row rows[] = {
      {"/Sim/Aircraft/Cub", "/sim/aircraft", true, "cub"},
      {"/Sim/Aircraft/Cub/Panel/", "/sim/aircraft/", true, "cub/panel"},
      {"/Sim/Aircraft", "/sim/aircraft", false, ""},
      {"/Sim/Aircraft2/Cub", "/sim/aircraft", false, ""},
      {"/Sim", "/sim/aircraft", false, ""},
      {"/Sim/Aircraft/Cub", "", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.path) + " below " + r.folder);
    EXPECT_EQ(PathKey(r.path).IsBelow(PathKey(r.folder)), r.below);
    EXPECT_EQ(PathKey(r.path).RelativeTo(PathKey(r.folder)), Native(r.relative));
  }
  EXPECT_TRUE(PathKey("/Sim/Aircraft/").IsSameOrBelow(PathKey("/sim/aircraft")));
}

TEST(PathKeyTest, TrailingSeparatorsGoButARootStays) {
  // Repeated separators at the end go together, while those inside the path and its letter case
  // are kept. A lone "/" must survive, since removing it would turn the root into an empty path.
  EXPECT_EQ(WithoutTrailingSeparators("C:\\Sim\\\\"), "C:\\Sim");
  EXPECT_EQ(WithoutTrailingSeparators("/sim//"), "/sim");
  EXPECT_EQ(WithoutTrailingSeparators("/"), "/");
  EXPECT_EQ(WithoutTrailingSeparators(""), "");
}

}  // namespace
}  // namespace hb
