// ListedNames: alias paths spelled with the stored names of a large listed folder.
#include "inventory/walk/listed_names.h"

#include <gtest/gtest.h>

#include "platform/path.h"

namespace hb {
namespace {

// Cases are written with '/' and turned into kSep here, so the same table holds whatever separator
// the platform uses.
std::string P(std::string path) {
  for (char& c : path) {
    if (c == '/') {
      c = kSep;
    }
  }
  return path;
}

TEST(ListedNamesTest, SpellsKnownComponentsOnly) {
  std::vector<DirEntry> entries;
  for (int i = 0; i < 100; ++i) {
    entries.push_back({"Plane_" + std::to_string(i), kAttrDirectory, false, {}});
  }
  // These two differ only in letter case, so "dup" fits both and neither can be picked: the path
  // must come back as it was given.
  entries.push_back({"Dup", kAttrDirectory, false, {}});
  entries.push_back({"DUP", kAttrDirectory, false, {}});
  entries.push_back({"readme.txt", kAttrArchive, false, {}});
  ListedNames names;
  names.Record(P("/sim/Aircraft"), entries);
  // Entries run from Plane_0 to Plane_99, so plane_99 is respelled and plane_100 matches nothing.
  // The recorded folder is found even as /SIM/aircraft, whose own spelling stays. README.TXT stays
  // too, since its entry is a file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/sim/Aircraft/plane_7/panel", "/sim/Aircraft/Plane_7/panel"},
      {"/SIM/aircraft/PLANE_99", "/SIM/aircraft/Plane_99"},
      {"/sim/Aircraft/plane_100/panel", "/sim/Aircraft/plane_100/panel"},
      {"/sim/Aircraft/dup/panel", "/sim/Aircraft/dup/panel"},
      {"/sim/Aircraft/README.TXT", "/sim/Aircraft/README.TXT"},
      {"/other/plane_7", "/other/plane_7"},
  };
  for (const auto& [path, spelled] : cases) {
    EXPECT_EQ(names.Spelled(P(path)), P(spelled)) << path;
  }
}

TEST(ListedNamesTest, SmallFoldersAreLeftToTheFileSystem) {
  ListedNames names;
  names.Record(P("/sim/Aircraft"), {{"Cub", kAttrDirectory, false, {}}});
  EXPECT_EQ(names.Spelled(P("/sim/Aircraft/cub")), P("/sim/Aircraft/cub"));
}

}  // namespace
}  // namespace hb
