// Wine prefixes: which one a folder belongs to, drive paths taken through its dosdevices links,
// the drive a folder lies on, and the drives a prefix offers.
#include "platform/wine_prefix.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_tree.h"
#include "support/wine_prefix_fixture.h"

namespace hb {
namespace {

#ifdef _WIN32

// Checks how Windows drive paths and folders on disk are matched through a Wine prefix, in one of
// two builds. On Windows a drive path comes back as given and no prefix or drive is found, even
// when a prefix is passed in. Elsewhere tables of cases are run: those under /home/me/.wine follow
// from the spelling alone, while the others build prefixes and symbolic links in a temporary
// folder, because their answers depend on the disk.
TEST(WinePrefixTest, WindowsDriveLettersAreTheSystemsOwn) {
  EXPECT_EQ(MapDrivePath("C:\\FS2002", "C:\\prefix"), "C:\\FS2002");
  EXPECT_EQ(FindWinePrefix("C:\\FS2002", "C:\\prefix", "C:\\Users\\me"), "");
  EXPECT_TRUE(ListWineDrives("C:\\prefix").empty());
}

#else

TEST(WinePrefixTest, DrivePathsGoThroughTheDriveLink) {
  const std::string prefix = "/home/me/.wine";
  struct Case {
    const char* path;
    const char* mapped;
  };
  // The letter is lower-cased, backslashes become slashes and the rest goes under dosdevices; a
  // bare C: names the link itself, and C:FS2002 is taken from the drive's root. Without a letter
  // and colon in front the path comes back untouched, backslashes included.
  const Case cases[] = {
      {"C:\\Program Files\\FS\\Aircraft", "/home/me/.wine/dosdevices/c:/Program Files/FS/Aircraft"},
      {"c:/fs/aircraft/cub/panel", "/home/me/.wine/dosdevices/c:/fs/aircraft/cub/panel"},
      {"D:\\", "/home/me/.wine/dosdevices/d:/"},
      {"C:", "/home/me/.wine/dosdevices/c:"},
      {"C:FS2002", "/home/me/.wine/dosdevices/c:/FS2002"},
      {"/home/me/FS2002", "/home/me/FS2002"},
      {"Aircraft\\Cub", "Aircraft\\Cub"},
      {"1:\\FS", "1:\\FS"},
      {"C", "C"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapDrivePath(c.path, prefix), c.mapped) << c.path;
  }
  EXPECT_EQ(MapDrivePath("C:\\FS", ""), "C:\\FS") << "no prefix, nothing to go through";
}

TEST(WinePrefixTest, NearestPrefixThenTheEnvironment) {
  test::TempDir tmp;
  test::MakeWinePrefix(tmp / "outer");
  // Lies inside the outer prefix's drive_c, so a folder below it has two prefixes above it and the
  // search must stop at the first one going up.
  test::MakeWinePrefix(tmp / "outer/drive_c/inner");
  test::WriteTree(tmp.path(), {{"outer/drive_c/inner/drive_c/FS/Aircraft/", ""},
                               {"outer/drive_c/FS/", ""},
                               {"plain/FS/", ""},
                               {"filed/dosdevices", "not a folder"},
                               {"filed/FS/", ""}});
  struct Case {
    const char* label;
    std::string near;
    const char* winePrefix;
    const char* home;
    std::string prefix;
  };
  // Folders above the given one are tried first, then WINEPREFIX, then .wine under HOME; nullptr
  // stands for a variable that is not set. The last two need not exist: no test creates /env/pre.
  // A trailing separator is dropped, so a HOME of / gives /.wine, not //.wine.
  const std::vector<Case> cases = {
      {"the nearest of two", tmp / "outer/drive_c/inner/drive_c/FS/Aircraft", "/env", "/home/me",
       tmp / "outer/drive_c/inner"},
      {"the outer one", tmp / "outer/drive_c/FS", nullptr, nullptr, tmp / "outer"},
      {"the prefix itself, trailing separator", tmp / "outer/", nullptr, nullptr, tmp / "outer"},
      {"in none: WINEPREFIX", tmp / "plain/FS", "/env/pre/", "/home/me", "/env/pre"},
      {"in none, no WINEPREFIX: ~/.wine", tmp / "plain/FS", nullptr, "/home/me/", "/home/me/.wine"},
      {"an empty WINEPREFIX counts as none", tmp / "plain/FS", "", "/home/me", "/home/me/.wine"},
      {"HOME is the root", tmp / "plain/FS", nullptr, "/", "/.wine"},
      {"nothing to go on", tmp / "plain/FS", nullptr, nullptr, ""},
      {"a file named dosdevices is none", tmp / "filed/FS", nullptr, nullptr, ""},
      {"a drive path has no ancestors", "C:\\FS", "/env", "/home/me", "/env"},
      {"nor has a relative path", "outer/drive_c", nullptr, "/home/me", "/home/me/.wine"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindWinePrefix(c.near, c.winePrefix, c.home), c.prefix) << c.label;
  }
}

TEST(WinePrefixTest, DriveOfAFolderInThePrefix) {
  const std::string prefix = "/home/me/.wine";
  struct Case {
    const char* folder;
    const char* drive;
  };
  // Whole path components count: drive_c is C: but drive_cd is not, and below dosdevices a drive
  // is one letter and a colon, which rules out com1 and d:x.
  const Case cases[] = {
      {"/home/me/.wine/drive_c", "C:"},
      {"/home/me/.wine/drive_c/Program Files/FS2002", "C:"},
      {"/home/me/.wine/dosdevices/c:/FS2002", "C:"},
      {"/home/me/.wine/dosdevices/d:", "D:"},
      {"/home/me/.wine/drive_cd/FS2002", ""},
      {"/home/me/.wine/dosdevices/com1", ""},
      {"/home/me/.wine/dosdevices/d:x", ""},
      {"/home/me/.wine", ""},
      {"/home/me/FS2002", ""},
      {"C:\\FS2002", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WineDriveOf(c.folder, prefix), c.drive) << c.folder;
  }
  EXPECT_EQ(WineDriveOf("/home/me/.wine/drive_c", ""), "");
}

// Wine 8 names a folder by the drive whose link reaches it, inside the prefix or not, and by the
// nearest one when several do: with d: -> a folder outside the prefix and z: -> /, a program
// started in that folder's Sims has D:\\Sims for its current directory.
TEST(WinePrefixTest, DriveOfAFolderALinkReaches) {
  namespace fs = std::filesystem;
  test::TempDir tmp;
  const std::string prefix = tmp / "pre";
  test::MakeWinePrefix(prefix);
  test::WriteTree(tmp.path(), {{"elsewhere/Sims/", ""}, {"other/", ""}});
  const fs::path devices = fs::path(prefix) / "dosdevices";
  fs::create_directory_symlink(tmp / "elsewhere", devices / "d:");
  // A second way to the same folder: via/elsewhere/Sims is elsewhere/Sims, so links in the asked
  // path must be resolved before it is compared with a drive's target.
  fs::create_directory_symlink(tmp.path(), tmp / "via");
  struct Case {
    const char* label;
    std::string folder;
    const char* drive;
  };
  const Case cases[] = {
      {"outside the prefix", tmp / "elsewhere/Sims", "D:"},
      {"the drive's root", tmp / "elsewhere", "D:"},
      {"through another link", tmp / "via/elsewhere/Sims", "D:"},
      {"not yet there", tmp / "elsewhere/New", "D:"},
      {"reached by no link", tmp / "other", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WineDriveOf(c.folder, prefix), c.drive) << c.label;
  }
  // Added after the loop, since a link to the root reaches every folder and would turn the empty
  // answer for "other" into Z:.
  fs::create_directory_symlink("/", devices / "z:");
  EXPECT_EQ(WineDriveOf(tmp / "elsewhere/Sims", prefix), "D:") << "the nearest link";
  EXPECT_EQ(WineDriveOf(tmp / "other", prefix), "Z:") << "the root reaches it";
}

TEST(WinePrefixTest, DrivesThatLeadToFoldersCFirst) {
  namespace fs = std::filesystem;
  test::TempDir tmp;
  const std::string prefix = tmp / "pre";
  test::MakeWinePrefix(prefix);
  test::WriteTree(
      tmp.path(),
      {{"pre/dosdevices/b:", "a file, not a link"}, {"elsewhere/", ""}, {"a-file", "x"}});
  const fs::path devices = fs::path(prefix) / "dosdevices";
  fs::create_directory_symlink(tmp / "elsewhere", devices / "e:");
  fs::create_directory_symlink("/", devices / "z:");
  // A relative target starts from the link's own folder, so this climbs from pre/dosdevices to the
  // temporary folder. The link works but ends at a file, which keeps f: off the list.
  fs::create_symlink("../../a-file", devices / "f:");
  fs::create_symlink("../missing", devices / "a:");
  fs::create_symlink("/dev/null", devices / "com1");
  // Drives are reported with links resolved, and the temporary folder may itself lie behind a
  // link, so the expected paths are resolved the same way.
  const auto canonical = [](const std::string& path) { return fs::canonical(path).string(); };

  std::vector<std::string> listed;
  for (const WineDrive& drive : ListWineDrives(prefix)) {
    listed.push_back(drive.letter + " " + drive.folder);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"C: " + canonical(tmp / "pre/drive_c"),
                                              "E: " + canonical(tmp / "elsewhere"), "Z: /"}));
  EXPECT_TRUE(ListWineDrives(tmp / "no-prefix").empty());
  EXPECT_TRUE(ListWineDrives("").empty());
}

#endif

}  // namespace
}  // namespace hb
