// Windows facts of the native backend: names converted through the ANSI code page, and the
// system's own pattern matching (which also tries 8.3 short names) kept out of the listings.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

// <windows.h> renames these; here they are the FileSystem methods.
#undef CopyFile
#undef DeleteFile

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/folder_relations.h"
#include "platform/native_file_system.h"
#include "support/entry_names.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::NamesOf;
using test::TempDir;
using test::WriteTree;

TEST(Win32FileSystemTest, ShortNamesNeverWidenAPattern) {
  // Windows matches "*.cfg" against "NOTES~1.CFG", the short name of notes.cfgx; Wine too.
  TempDir dir;
  WriteTree(dir.path(), {{"F/Aircraft.cfg", ""},
                         {"F/notes.cfgx", ""},
                         {"F/LONGFILENAME.CFGX", ""},
                         {"F/aircraft.cfg.bak", ""}});
  const auto fs = MakeNativeFileSystem();
  EXPECT_EQ(NamesOf(fs->List(dir / "F", "*.cfg", ListFilter::kPlain)),
            (std::vector<std::string>{"Aircraft.cfg"}));
  EXPECT_EQ(NamesOf(fs->List(dir / "F", "*.cfg?", ListFilter::kPlain)),
            (std::vector<std::string>{"LONGFILENAME.CFGX", "notes.cfgx"}));
}

// Wine 8 leaves the prefix folder out of its parent's listing: FindFirstFileExW on
// Z:\\...\\prefix fails with ERROR_NO_MORE_FILES, while GetFileAttributesW calls it a folder.
// The end of that listing is no failure: the folder is looked up, resolved and compared.
TEST(Win32FileSystemTest, ThePrefixFolderThroughZIsFoundThoughWineListsItNot) {
  const char* winePrefix = std::getenv("WINEPREFIX");
  if (winePrefix == nullptr || *winePrefix != '/') {
    GTEST_SKIP() << "not under Wine with WINEPREFIX set";
  }
  std::string prefix = std::string("Z:") + winePrefix;
  std::replace(prefix.begin(), prefix.end(), '/', '\\');
  const std::string name = prefix.substr(prefix.rfind('\\') + 1);
  const auto fs = MakeNativeFileSystem();
  EXPECT_EQ(fs->LookUp(prefix, true), name);
  EXPECT_EQ(fs->LookUp(prefix, false), std::nullopt);
  EXPECT_EQ(fs->LookUp(prefix + "x", true), std::nullopt) << "a missing neighbour";
  FolderRelations relations(*fs);
  EXPECT_TRUE(relations.Same(prefix + "\\drive_c", "C:\\"));
  EXPECT_TRUE(relations.IsBelow(prefix + "\\drive_c\\windows", prefix));
}

TEST(Win32FileSystemTest, NamesAreBytesOfTheAnsiCodePage) {
  if (GetACP() != 1252) {
    GTEST_SKIP() << "the ANSI code page here is " << GetACP() << ", the case is written for 1252";
  }
  TempDir dir;
  const auto fs = MakeNativeFileSystem();
  // "Caf\xE9 \xC6ro" is "Café Æro" in code page 1252.
  const std::string folder = dir / "Caf\xE9";
  const std::string name = "\xC6ro.cfg";
  fs->CreateFolder(folder);
  fs->WriteFileAtomic(folder + "\\" + name, "title=\xE9t\xE9");
  fs->CopyFile(folder + "\\" + name, folder + "\\copy \xE9.cfg");

  namespace stdfs = std::filesystem;
  const stdfs::path wideFolder = stdfs::path(dir.path()) / stdfs::path(L"Caf\u00e9");
  EXPECT_TRUE(stdfs::is_regular_file(wideFolder / L"\u00c6ro.cfg"));
  EXPECT_TRUE(stdfs::is_regular_file(wideFolder / L"copy \u00e9.cfg"));
  EXPECT_EQ(NamesOf(fs->List(folder, "*.cfg", ListFilter::kPlain)),
            (std::vector<std::string>{"copy \xE9.cfg", "\xC6ro.cfg"}));
  EXPECT_EQ(fs->ReadFile(folder + "\\copy \xE9.cfg"), "title=\xE9t\xE9");
  EXPECT_EQ(fs->LookUp(dir / "caf\xE9", true), "Caf\xE9");
}

}  // namespace
}  // namespace hb

#endif  // _WIN32
