// The file-system contract, checked against the native backend on real temporary folders. Only
// behaviour that Windows and this program's POSIX backend share lives here, so the same cases
// run on both; POSIX-only facts (stored bytes, permission bits) are in posix_file_system_test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "platform/temp_name.h"
#include "support/entry_names.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::NamesOf;
using test::ReadTree;
using test::TempDir;
using test::WriteTree;
using Names = std::vector<std::string>;

// Runs the backend that MakeNativeFileSystem returns through its listing, lookup, read, write,
// copy, move and attribute calls, on real files in a temporary folder that belongs to one test. A
// test plants files with WriteTree, acts through fs using paths built by P, and then checks the
// result with ReadTree or ReadBytes, so a backend that misreports its own work is still caught.
// Many tests are tables of cases run by one loop, with a label or path printed to tell which row
// failed. GoogleTest builds a new fixture for every test, so no state passes between tests, but
// rows within a test share one tree and may depend on what earlier steps left there. dir is
// declared before fs and so outlives it.
class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() : fs(MakeNativeFileSystem()) {}

  // Gives the full path of an entry from its path below the temporary folder. Letter case is
  // passed on untouched, which the tests rely on when they spell a name differently from the
  // stored one.
  std::string P(const std::string& relative) const { return dir / relative; }

  // The listing fixture: one folder with every kind of entry the filters tell apart.
  void WriteListingFolder() {
    // A key ending in a slash makes an empty folder, any other key a file with the given content.
    // README and readme.txt differ by more than case, so both can exist on a file system that
    // ignores case.
    WriteTree(dir.path(), {{"F/Aircraft.CFG", "cfg"},
                           {"F/aircraft.cfg.bak", "bak"},
                           {"F/README", "r"},
                           {"F/readme.txt", "rt"},
                           {"F/Panel/PANEL.CFG", "panel"},
                           {"F/Hidden.txt", "h"},
                           {"F/System.gau", "s"},
                           {"F/Both.dat", "hs"},
                           {"F/ReadOnly.cfg", "ro"},
                           {"F/HiddenDir/", ""},
                           {"F/SystemDir/", ""}});
    // Attributes are set only after the whole tree is written, since a read-only file could not be
    // filled afterwards. The calls name just the bit under test;
    // ListedAttributesAreTheEntriesAttributes expects files to report archive and folders to
    // report directory besides it.
    fs->SetAttributes(P("F/Hidden.txt"), kAttrHidden);
    fs->SetAttributes(P("F/System.gau"), kAttrSystem);
    fs->SetAttributes(P("F/Both.dat"), kAttrHidden | kAttrSystem);
    fs->SetAttributes(P("F/ReadOnly.cfg"), kAttrReadOnly);
    fs->SetAttributes(P("F/HiddenDir"), kAttrHidden);
    fs->SetAttributes(P("F/SystemDir"), kAttrSystem);
  }

  TempDir dir;
  std::unique_ptr<FileSystem> fs;
};

// A listing and a read that tell their stamp tell the one Stamp gives, the name in another
// letter case too; a missing folder's is a missing entry's.
TEST_F(FileSystemTest, AListingAndAReadTellTheStampStampGives) {
  WriteTree(dir.path(), {{"F/Sub/aircraft.cfg", "x"}});
  EntryStamp listed;
  // The listing gets a trailing separator while Stamp below gets none, so the two spellings of the
  // folder must lead to the same stamp.
  const std::vector<DirEntry> entries =
      fs->ListStamped(P("F/Sub") + kSep, "*.*", ListFilter::kWalk, listed);
  // This has to be an ASSERT, because back() on an empty vector is undefined. The dots sort first,
  // so the last entry is the one file.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().name, "aircraft.cfg");
  EXPECT_TRUE(listed == fs->Stamp(P("F/Sub")));
  EntryStamp read;
  EXPECT_EQ(fs->ReadFileStamped(P("F/SUB/Aircraft.cfg"), read), "x");
  EXPECT_TRUE(read == fs->Stamp(P("F/Sub/aircraft.cfg")));
  // The listing of a missing folder must still fill in the stamp, with exists false, and not
  // merely return an empty list.
  EntryStamp missing = UnknownStamp();
  EXPECT_TRUE(fs->ListStamped(P("Gone") + kSep, "*.*", ListFilter::kWalk, missing).empty());
  EXPECT_FALSE(missing.exists);
}

TEST_F(FileSystemTest, ListingsFilterMatchAndSortLikeWindows) {
  WriteListingFolder();
  // The names show which case the sort folds to. Upper-cased, aZb, a[b and a_b differ in their
  // second character as Z (0x5A), [ (0x5B) and _ (0x5F), so aZb comes first. Folded to lower case,
  // z would be 0x7A and aZb would come last of the three. For the same reason _x sorts after b.
  WriteTree(dir.path(), {{"Order/b", ""},
                         {"Order/_x", ""},
                         {"Order/a_b", ""},
                         {"Order/aZb", ""},
                         {"Order/a[b", ""},
                         {"Order/A", ""},
                         {"Order/~", ""}});
  struct Case {
    const char* label;
    const char* folder;
    const char* pattern;
    ListFilter filter;
    Names expected;
  };
  // The expected lists are in listing order, so every row checks the sort as well as the filter.
  // The dot entries go through the pattern like other names: "*.*" brings them in a listing with
  // folders, while "panel" gives Panel alone. "*dir" would match HiddenDir and SystemDir by name,
  // so its empty result comes from the filter.
  const std::vector<Case> cases = {
      {"plain: no folders, no hidden, no system; read-only kept",
       "F",
       "*.*",
       ListFilter::kPlain,
       {"Aircraft.CFG", "aircraft.cfg.bak", "README", "readme.txt", "ReadOnly.cfg"}},
      {"with hidden: hidden files too, still no system",
       "F",
       "*.*",
       ListFilter::kWithHidden,
       {"Aircraft.CFG", "aircraft.cfg.bak", "Hidden.txt", "README", "readme.txt", "ReadOnly.cfg"}},
      {"with folders: dots first, plain folders and files",
       "F",
       "*.*",
       ListFilter::kWithFolders,
       {".", "..", "Aircraft.CFG", "aircraft.cfg.bak", "Panel", "README", "readme.txt",
        "ReadOnly.cfg"}},
      {"star alone matches every name",
       "F",
       "*",
       ListFilter::kPlain,
       {"Aircraft.CFG", "aircraft.cfg.bak", "README", "readme.txt", "ReadOnly.cfg"}},
      {"extension pattern ignores case, not a longer extension",
       "F",
       "*.cfg",
       ListFilter::kPlain,
       {"Aircraft.CFG", "ReadOnly.cfg"}},
      {"upper-case pattern", "F", "AIRCRAFT.CFG", ListFilter::kPlain, {"Aircraft.CFG"}},
      {"trailing dot-star also matches no extension",
       "F",
       "readme.*",
       ListFilter::kPlain,
       {"README", "readme.txt"}},
      {"question mark is one character", "F", "r?ADME", ListFilter::kPlain, {"README"}},
      {"a walk lists what a listing with folders lists",
       "F",
       "*.*",
       ListFilter::kWalk,
       {".", "..", "Aircraft.CFG", "aircraft.cfg.bak", "Panel", "README", "readme.txt",
        "ReadOnly.cfg"}},
      {"folder by name in the folder listing", "F", "panel", ListFilter::kWithFolders, {"Panel"}},
      {"folder pattern never lists hidden or system folders",
       "F",
       "*dir",
       ListFilter::kWithFolders,
       {}},
      {"no match", "F", "*.air", ListFilter::kWithHidden, {}},
      {"letter-case of the folder path is ignored",
       "f/PANEL",
       "*.*",
       ListFilter::kPlain,
       {"PANEL.CFG"}},
      {"missing folder lists nothing", "Missing", "*.*", ListFilter::kWithFolders, {}},
      {"a file is no folder to list", "F/README", "*.*", ListFilter::kWithFolders, {}},
      {"order: a-z upper-cased, then byte order",
       "Order",
       "*",
       ListFilter::kPlain,
       {"A", "aZb", "a[b", "a_b", "b", "_x", "~"}},
  };
  for (const Case& c : cases) {
    // A missing folder, or a file given as the folder, must come back as an empty list here; an
    // exception would end the whole test.
    EXPECT_EQ(NamesOf(fs->List(P(c.folder), c.pattern, c.filter)), c.expected) << c.label;
  }
}

TEST_F(FileSystemTest, ListedAttributesAreTheEntriesAttributes) {
  WriteListingFolder();
  struct Case {
    const char* name;
    std::uint32_t attributes;
  };
  // Attributes are compared exactly, so an extra bit fails as much as a missing one. Files carry
  // archive from their creation and folders do not.
  const std::vector<Case> cases = {
      {"Aircraft.CFG", kAttrArchive},
      {"Hidden.txt", kAttrArchive | kAttrHidden},
      {"System.gau", kAttrArchive | kAttrSystem},
      {"Both.dat", kAttrArchive | kAttrHidden | kAttrSystem},
      {"ReadOnly.cfg", kAttrArchive | kAttrReadOnly},
      {"Panel", kAttrDirectory},
      {"HiddenDir", kAttrDirectory | kAttrHidden},
      {"SystemDir", kAttrDirectory | kAttrSystem},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs->GetAttributes(P(std::string("F/") + c.name)), c.attributes) << c.name;
    // Asks again with both the folder and the name in lower case, which must reach the same entry
    // and give the same bits.
    EXPECT_EQ(fs->GetAttributes(P("f/" + ToLower(c.name))), c.attributes) << c.name;
  }
  // kPlain is left out because the files it lists are among those kWithHidden lists. The dot
  // entries are skipped below, as they name the folder itself and its parent rather than entries
  // of F.
  for (ListFilter filter : {ListFilter::kWithHidden, ListFilter::kWithFolders, ListFilter::kWalk}) {
    for (const DirEntry& entry : fs->List(P("F"), "*", filter)) {
      if (entry.name != "." && entry.name != "..") {
        // A walk's listing need not tell read-only; every other bit is the entry's.
        const std::uint32_t told = filter == ListFilter::kWalk ? ~kAttrReadOnly : ~0u;
        EXPECT_EQ(entry.attributes & told, fs->GetAttributes(P("F/" + entry.name)) & told)
            << entry.name;
        EXPECT_FALSE(entry.isLink) << entry.name;
      }
    }
  }
}

TEST_F(FileSystemTest, LookUpReturnsTheStoredName) {
  WriteListingFolder();
  struct Case {
    const char* label;
    const char* path;
    bool foldersIncluded;
    std::optional<std::string> expected;
  };
  // The answer is the stored spelling of the last component only, never the path:
  // f/panel/panel.cfg gives PANEL.CFG. Hidden and system files are found although a plain listing
  // leaves them out. A folder found while foldersIncluded is false counts as not found, the same
  // answer as for a missing name.
  const std::vector<Case> cases = {
      {"exact name", "F/Aircraft.CFG", false, "Aircraft.CFG"},
      {"other letter case", "F/aircraft.cfg", false, "Aircraft.CFG"},
      {"parent in other letter case too", "f/panel/panel.cfg", false, "PANEL.CFG"},
      {"a hidden file is found by name", "F/HIDDEN.TXT", false, "Hidden.txt"},
      {"a system file is found by name", "F/system.gau", false, "System.gau"},
      {"folders only when asked for", "F/panel", false, std::nullopt},
      {"folder when asked for", "F/panel", true, "Panel"},
      {"missing name", "F/nothing.cfg", true, std::nullopt},
      {"missing parent", "Missing/aircraft.cfg", true, std::nullopt},
      {"no partial match", "F/Aircraft", true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs->LookUp(P(c.path), c.foldersIncluded), c.expected) << c.label;
  }
}

// A long name is found by the short name Wine makes for it, in every component, the way old
// configurations wrote their paths. The short names are those Wine 8 reports for these names.
TEST_F(FileSystemTest, ALongNameIsFoundByItsShortName) {
  // Lender Cub and Lender Cub2 share their first letters, so only the part after the tilde tells
  // them apart: U4J for the first, DLU for the second. A file in F bears LEND~DLU as its real
  // name, so the same text means a different entry in each folder.
  WriteTree(dir.path(), {{"Lender Cub/panel/panel.cfg", "panel"},
                         {"Lender Cub2/", ""},
                         {"F/a b.cfg", "ab"},
                         {"F/LEND~DLU", "a real name before a short one"}});
  EXPECT_EQ(fs->ReadFile(P("LEND~U4J/panel/panel.cfg")), "panel");
  // The space of "a b.cfg" appears as an underscore in the short name and the extension stays.
  // Letter case is ignored here as well, for the folder and the short name alike.
  EXPECT_EQ(fs->ReadFile(P("f/A_B~~WOE.CFG")), "ab");
  EXPECT_TRUE(fs->Exists(P("lend~u4j/PANEL")));
  EXPECT_EQ(fs->Identity(P("LEND~U4J")), fs->Identity(P("Lender Cub")));
  // At the top of the tree no entry is really called LEND~DLU, so the lookup falls to the short
  // name and returns the long stored one. In F the real file answers with its own name.
  EXPECT_EQ(fs->LookUp(P("LEND~DLU"), true), "Lender Cub2");
  EXPECT_EQ(fs->LookUp(P("F/lend~dlu"), false), "LEND~DLU");
  EXPECT_EQ(fs->LookUp(P("LEND~U4J"), false), std::nullopt) << "a folder, not asked for";
  EXPECT_FALSE(fs->Exists(P("LEND~XXX/panel"))) << "no name has that hash";
  EXPECT_FALSE(fs->Exists(P("LENDER~1/panel"))) << "Wine makes no numbered forms";
}

TEST_F(FileSystemTest, ExistsAnswersForEveryKindOfEntry) {
  WriteListingFolder();
  struct Case {
    const char* path;
    bool exists;
  };
  // Going through a file as if it were a folder, as in F/README/inside, is answered with false and
  // not with an exception.
  const std::vector<Case> cases = {
      {"F/Aircraft.CFG", true}, {"f/aircraft.cfg", true},   {"F/System.gau", true},
      {"F/HiddenDir", true},    {"F/panel", true},          {"F/nothing.cfg", false},
      {"Missing/x", false},     {"F/README/inside", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs->Exists(P(c.path)), c.exists) << c.path;
  }
  // The empty path is passed bare, since P would turn it into the temporary folder, which does
  // exist.
  EXPECT_FALSE(fs->Exists(""));
}

TEST_F(FileSystemTest, EveryOperationFindsItsPathIgnoringLetterCase) {
  WriteTree(dir.path(), {{"Aircraft/C172/Panel/PANEL.CFG", "panel"},
                         {"Aircraft/C172/Aircraft.CFG", "old"},
                         {"Aircraft/C172/Model/", ""},
                         {"Aircraft/C172/Notes.TXT", "notes"}});
  // Every call below starts from this lower-case prefix, although the folders on disk are
  // Aircraft/C172.
  const std::string c172 = "aircraft/c172/";
  EXPECT_EQ(fs->ReadFile(P(c172 + "panel/panel.cfg")), "panel");
  EXPECT_TRUE(fs->Exists(P(c172 + "PANEL")));
  EXPECT_TRUE(fs->CanOpenForReading(P(c172 + "aircraft.cfg")));
  EXPECT_EQ(fs->Identity(P(c172 + "model")), fs->Identity(P("Aircraft/C172/Model")));

  // Replacing keeps the stored name; creating keeps the caller's spelling of the new name.
  fs->WriteFileAtomic(P(c172 + "aircraft.cfg"), "new");
  // NOTES.txt is the source of both copies, so its deletion has to come after them. The second
  // copy lands on the existing PANEL.CFG and must change its content but not its name.
  fs->CopyFile(P(c172 + "notes.txt"), P(c172 + "panel/Copy Of Notes.txt"));
  fs->CopyFile(P(c172 + "notes.txt"), P(c172 + "PANEL/panel.cfg"));
  fs->CreateFolder(P(c172 + "model/Sub"));
  // Sub was created by the line before and must be found again as sub, so that only Deep and
  // Deeper are new. RemoveFolder then takes Deeper alone and leaves Deep in place.
  fs->CreateFolders(P(c172 + "MODEL/sub/Deep/Deeper"));
  fs->DeleteFile(P(c172 + "NOTES.txt"));
  fs->RemoveFolder(P(c172 + "model/sub/deep/deeper"));

  const std::map<std::string, std::string> expected = {
      {"Aircraft/", ""},
      {"Aircraft/C172/", ""},
      {"Aircraft/C172/Aircraft.CFG", "new"},
      {"Aircraft/C172/Model/", ""},
      {"Aircraft/C172/Model/Sub/", ""},
      {"Aircraft/C172/Model/Sub/Deep/", ""},
      {"Aircraft/C172/Panel/", ""},
      {"Aircraft/C172/Panel/Copy Of Notes.txt", "notes"},
      {"Aircraft/C172/Panel/PANEL.CFG", "notes"},
  };
  // The whole tree is compared because a case-sensitive disk could hold aircraft.cfg beside
  // Aircraft.CFG. Such a twin would appear as one more key, even if the reads above had succeeded.
  EXPECT_EQ(ReadTree(dir.path()), expected);
}

TEST_F(FileSystemTest, ReadOnlyFilesCannotBeDeletedOrReplaced) {
  WriteTree(dir.path(), {{"F/ReadOnly.cfg", "keep\r\n"}, {"F/Other.cfg", "other"}});
  const std::string target = P("F/ReadOnly.cfg");
  // Prepared for Other.cfg, because preparing for the read-only target is itself refused, as the
  // fifth attempt shows. It lies in the same folder as the target, which lets the last attempt try
  // to commit it there.
  const std::string prepared = fs->WriteReplacement(P("F/Other.cfg"), "prepared");
  fs->SetAttributes(target, kAttrReadOnly);
  // The first string is the operation name the exception must carry. WriteFileAtomic,
  // WriteReplacement and CommitReplacement share the name "write". The copy and the refused
  // preparation spell the target in another letter case, so the read-only check has to work on the
  // entry found and not on the given text.
  const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
      {"delete", [&] { fs->DeleteFile(target); }},
      {"write", [&] { fs->WriteFileAtomic(target, "repaired\r\n"); }},
      {"copy", [&] { fs->CopyFile(P("F/Other.cfg"), P("f/readonly.cfg")); }},
      {"move", [&] { fs->MoveFile(target, P("F/Moved.cfg")); }},
      {"write", [&] { fs->WriteReplacement(P("f/readonly.cfg"), "repaired\r\n"); }},
      {"write", [&] { fs->CommitReplacement(prepared, target); }},
  };
  for (const auto& [operation, attempt] : attempts) {
    try {
      attempt();
      ADD_FAILURE() << operation << " of a read-only file succeeded";
    } catch (const FileSystemError& e) {
      EXPECT_EQ(e.operation(), operation);
      EXPECT_FALSE(e.reason().empty()) << operation;
    }
    EXPECT_EQ(test::ReadBytes(target), "keep\r\n") << operation;
  }
  // A refused commit leaves the prepared file to its caller; the refused preparation left none.
  EXPECT_EQ(test::ReadBytes(prepared), "prepared");
  // The prepared file must go before the listing, or its temporary name would be listed too. The
  // two names that remain show that no Moved.cfg and no leftover of a refused write exists.
  fs->DeleteFile(prepared);
  EXPECT_EQ(NamesOf(fs->List(P("F"), "*", ListFilter::kWithHidden)),
            (Names{"Other.cfg", "ReadOnly.cfg"}));

  // The same write and delete succeed once the attribute is cleared, which shows that the
  // attribute alone had stopped them.
  fs->SetAttributesNormal(target);
  fs->WriteFileAtomic(target, "repaired\r\n");
  EXPECT_EQ(test::ReadBytes(target), "repaired\r\n");
  fs->DeleteFile(target);
  EXPECT_FALSE(fs->Exists(target));
}

TEST_F(FileSystemTest, SetToNormalClearsHiddenSystemAndReadOnly) {
  WriteTree(dir.path(), {{"F/All.txt", "x"}, {"F/Folder/", ""}});
  fs->SetAttributes(P("F/All.txt"), kAttrReadOnly | kAttrHidden | kAttrSystem);
  fs->SetAttributes(P("F/Folder"), kAttrHidden | kAttrSystem);
  // Both entries are now filtered out, so only the dots remain. The same listing after the reset
  // must show both again.
  EXPECT_EQ(NamesOf(fs->List(P("F"), "*", ListFilter::kWithFolders)), (Names{".", ".."}));

  fs->SetAttributesNormal(P("f/all.txt"));
  fs->SetAttributesNormal(P("f/folder"));
  // Windows reports a file left with no attribute as normal (0x80); Wine and POSIX keep archive.
  const std::uint32_t file = fs->GetAttributes(P("F/All.txt"));
  EXPECT_TRUE(file == kAttrArchive || file == kAttrNormal) << std::hex << file;
  EXPECT_EQ(fs->GetAttributes(P("F/Folder")), kAttrDirectory);
  EXPECT_EQ(NamesOf(fs->List(P("F"), "*", ListFilter::kWithFolders)),
            (Names{".", "..", "All.txt", "Folder"}));
}

TEST_F(FileSystemTest, ReadingGivesEveryByteWhateverTheSize) {
  // The sizes are empty, one byte, one either side of 64 KiB and 64 KiB itself, and 3 MiB, so a
  // reader working in blocks meets an exact fit, a short last block and many blocks.
  for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 3u << 20}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
      // i * 7 alone repeats every 256 bytes, so a block read twice could go unnoticed; i / 251
      // shifts the pattern as it goes. Byte 0 is 0, while byte 65536 is 5, because 65536 / 251 is
      // 261 and 261 modulo 256 is 5.
      bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    WriteTree(dir.path(), {{"F/file.bin", bytes}});
    EXPECT_EQ(fs->ReadFile(P("F/file.bin")), bytes) << size;
  }
}

TEST_F(FileSystemTest, WritesAndCopiesReplaceWholeFiles) {
  // The length is given because the string holds a NUL, at which the constructor without a length
  // would stop after one character. The lone line feed, lone carriage return and CR LF pair would
  // show any text-mode translation.
  const std::string bytes("a\0b\r\nc\nd\r\xff", 10);
  WriteTree(dir.path(), {{"F/Source.bin", bytes}, {"F/Target.bin", "a much longer old content"}});
  EXPECT_EQ(fs->ReadFile(P("F/Source.bin")), bytes);

  // The old target has 25 bytes and the source 10, so a copy that wrote over the start without
  // cutting the file would leave a tail behind.
  fs->CopyFile(P("F/Source.bin"), P("F/Target.bin"));
  EXPECT_EQ(test::ReadBytes(P("F/Target.bin")), bytes);
  // The copy keeps the size and the time of last change, which the removal's record relies on.
  EXPECT_EQ(fs->GetFileStatus(P("F/Target.bin")), fs->GetFileStatus(P("F/Source.bin")));
  EXPECT_EQ(fs->GetFileStatus(P("F/Target.bin")).size, bytes.size());

  // Several blocks and a part-block, each byte where it belongs.
  std::string big(3 * 1024 * 1024 + 123, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    big[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
  }
  WriteTree(dir.path(), {{"Big/Source.bin", big}});
  fs->CopyFile(P("Big/Source.bin"), P("Big/Copy.bin"));
  // Compared as a bool, so that a mismatch does not print two strings of over three million bytes.
  EXPECT_TRUE(test::ReadBytes(P("Big/Copy.bin")) == big);
  // Big is removed because the tree comparison at the end expects F alone.
  std::filesystem::remove_all(P("Big"));
  fs->WriteFileAtomic(P("F/Target.bin"), "short");
  EXPECT_EQ(test::ReadBytes(P("F/Target.bin")), "short");
  fs->WriteFileAtomic(P("F/New.bin"), "");
  EXPECT_EQ(test::ReadBytes(P("F/New.bin")), "");

  // Nothing but the files themselves is left in the folder: no temporary file.
  const std::map<std::string, std::string> expected = {
      {"F/", ""}, {"F/New.bin", ""}, {"F/Source.bin", bytes}, {"F/Target.bin", "short"}};
  EXPECT_EQ(ReadTree(dir.path()), expected);
}

TEST_F(FileSystemTest, AReplacementIsPreparedBesideItsTargetAndSwappedInLater) {
  WriteTree(dir.path(), {{"F/aircraft.cfg", "old"}, {"F/Other.cfg", "other"}});
  fs->SetAttributes(P("F/aircraft.cfg"), kAttrHidden);
  struct Case {
    const char* target;
    const char* stored;  // the target's name on disk once the replacement is in
  };
  // The first row replaces an existing file named in another letter case, the second creates a new
  // one. Rows run on the same tree, so before is read afresh: by the second round aircraft.cfg
  // already holds "new".
  for (const Case& c : {Case{"F/AIRCRAFT.CFG", "aircraft.cfg"}, Case{"F/New.cfg", "New.cfg"}}) {
    const auto before = ReadTree(dir.path());
    const std::string temporary = fs->WriteReplacement(P(c.target), "new");
    // The prepared file sits in the target's folder under the program's temporary name, and
    // nothing else has changed yet.
    const std::string name = temporary.substr(temporary.find_last_of("\\/") + 1);
    EXPECT_EQ(temporary, P("F/" + name)) << c.target;
    EXPECT_TRUE(IsTempName(name)) << name;
    EXPECT_EQ(fs->ReadFile(temporary), "new") << c.target;
    // With the prepared file deleted the tree must equal the one from before, which shows that
    // preparing had touched neither the target nor anything else.
    fs->DeleteFile(temporary);
    EXPECT_EQ(ReadTree(dir.path()), before) << c.target;

    // The inner call runs first as an argument, so the replacement is complete on disk before the
    // commit swaps it in.
    fs->CommitReplacement(fs->WriteReplacement(P(c.target), "new"), P(c.target));
    auto expected = before;
    // Changes the entry for an existing target or adds one for a new target. Had the commit stored
    // the caller's F/AIRCRAFT.CFG, the key would differ and the comparison would fail.
    expected["F/" + std::string(c.stored)] = "new";
    EXPECT_EQ(ReadTree(dir.path()), expected) << c.target;
  }
  // The replaced file is still hidden, as one rewritten in place.
  EXPECT_NE(fs->GetAttributes(P("F/aircraft.cfg")) & kAttrHidden, 0u);
}

TEST_F(FileSystemTest, FailedOperationsThrowAndChangeNothing) {
  WriteTree(dir.path(), {{"F/File.txt", "old"}, {"F/Full/inside.txt", "x"}, {"F/Empty/", ""}});
  const auto before = ReadTree(dir.path());
  struct Case {
    const char* operation;
    std::string path;
    std::function<void()> attempt;
  };
  // path is the one the exception must blame, spelled as the caller gave it. A copy or move names
  // its source when that is missing or a folder, and its target when the target is the obstacle. A
  // commit names the target, even when the fault lies in the other file, as with
  // F/Full/inside.txt, which WriteReplacement did not make. Identity and SameVolume refuse files,
  // GetFileStatus and ReadFile refuse folders.
  const std::vector<Case> cases = {
      {"read", P("F/missing.txt"), [&] { fs->ReadFile(P("F/missing.txt")); }},
      {"read", P("F/Full"), [&] { fs->ReadFile(P("F/Full")); }},
      {"delete", P("F/missing.txt"), [&] { fs->DeleteFile(P("F/missing.txt")); }},
      {"delete", P("F/Empty"), [&] { fs->DeleteFile(P("F/Empty")); }},
      {"copy", P("F/missing.txt"), [&] { fs->CopyFile(P("F/missing.txt"), P("F/File.txt")); }},
      {"copy", P("Nowhere/File.txt"),
       [&] { fs->CopyFile(P("F/File.txt"), P("Nowhere/File.txt")); }},
      {"copy", P("F/Empty"), [&] { fs->CopyFile(P("F/File.txt"), P("F/Empty")); }},
      {"copy", P("F/file.TXT"),
       [&] { fs->CopyFileToNew(P("F/Full/inside.txt"), P("F/file.TXT")); }},
      {"copy", P("F/empty"), [&] { fs->CopyFileToNew(P("F/File.txt"), P("F/empty")); }},
      {"write", P("Nowhere/File.txt"), [&] { fs->WriteFileAtomic(P("Nowhere/File.txt"), "x"); }},
      {"write", P("F/Full"), [&] { fs->WriteFileAtomic(P("F/Full"), "x"); }},
      {"write", P("Nowhere/File.txt"), [&] { fs->WriteReplacement(P("Nowhere/File.txt"), "x"); }},
      {"write", P("F/Full"), [&] { fs->WriteReplacement(P("F/Full"), "x"); }},
      {"write", P("F/Full"),
       [&] {
         const std::string temporary = fs->WriteReplacement(P("F/New.txt"), "x");
         try {
           fs->CommitReplacement(temporary, P("F/Full"));
         } catch (...) {
           // A refused commit leaves the prepared file to the caller, so it is deleted here to
           // keep the final tree equal to before. The bare throw then passes the same exception on
           // to the loop that checks it.
           fs->DeleteFile(temporary);
           throw;
         }
       }},
      {"write", P("F/File.txt"),
       [&] { fs->CommitReplacement(P("F/Full/inside.txt"), P("F/File.txt")); }},
      {"create folder", P("F/full"), [&] { fs->CreateFolder(P("F/full")); }},
      {"create folder", P("F/file.txt"), [&] { fs->CreateFolder(P("F/file.txt")); }},
      {"create folder", P("Nowhere/New"), [&] { fs->CreateFolder(P("Nowhere/New")); }},
      {"create folder", P("F/File.txt/New"), [&] { fs->CreateFolders(P("F/File.txt/New")); }},
      {"remove folder", P("F/Full"), [&] { fs->RemoveFolder(P("F/Full")); }},
      {"remove folder", P("F/missing"), [&] { fs->RemoveFolder(P("F/missing")); }},
      {"get attributes", P("F/missing"), [&] { fs->GetAttributes(P("F/missing")); }},
      {"set attributes", P("F/missing"), [&] { fs->SetAttributesNormal(P("F/missing")); }},
      {"identity", P("F/File.txt"), [&] { fs->Identity(P("F/File.txt")); }},
      {"move", P("F/missing.txt"), [&] { fs->MoveFile(P("F/missing.txt"), P("F/New.txt")); }},
      {"move", P("F/Empty"), [&] { fs->MoveFile(P("F/Empty"), P("F/Moved")); }},
      {"move", P("Nowhere/File.txt"),
       [&] { fs->MoveFile(P("F/File.txt"), P("Nowhere/File.txt")); }},
      {"move", P("F/full/INSIDE.txt"),
       [&] { fs->MoveFile(P("F/File.txt"), P("F/full/INSIDE.txt")); }},
      {"same volume", P("F/File.txt"), [&] { fs->SameVolume(P("F"), P("F/File.txt")); }},
      {"same volume", P("F/missing"), [&] { fs->SameVolume(P("F/missing"), P("F")); }},
      {"status", P("F/missing.txt"), [&] { fs->GetFileStatus(P("F/missing.txt")); }},
      {"status", P("F/Full"), [&] { fs->GetFileStatus(P("F/Full")); }},
  };
  for (const Case& c : cases) {
    try {
      c.attempt();
      ADD_FAILURE() << c.operation << " " << c.path << " succeeded";
    } catch (const FileSystemError& e) {
      EXPECT_EQ(e.operation(), c.operation) << c.path;
      EXPECT_EQ(e.path(), c.path) << c.operation;
      EXPECT_FALSE(e.reason().empty()) << c.operation << " " << c.path;
    }
  }
  // One comparison covers every row, because they share the tree. A failed operation that left a
  // new folder, a half-written file or a temporary one would show here.
  EXPECT_EQ(ReadTree(dir.path()), before);
}

// What a removal relies on when it moves a file to its backup instead of copying it: what the
// copy and the deletion would leave, and never a file replaced.
TEST_F(FileSystemTest, AMoveTakesTheFileAsItIsAndNeverReplacesOne) {
  WriteTree(dir.path(),
            {{"F/Texture.bmp", "texture"}, {"F/Taken.bmp", "taken"}, {"Backup/Sub/", ""}});
  fs->SetAttributes(P("F/Texture.bmp"), kAttrHidden);
  // Attributes and status are taken before the move, because afterwards the old name no longer
  // leads to the file. The status comparison covers the time of last change as well as the size.
  const std::uint32_t attributes = fs->GetAttributes(P("F/Texture.bmp"));
  const FileStatus status = fs->GetFileStatus(P("F/Texture.bmp"));
  EXPECT_EQ(status.size, 7u);
  EXPECT_TRUE(fs->SameVolume(P("f"), P("backup/sub")));

  // The folders are found as backup/sub but keep their stored spelling Backup/Sub, while the new
  // file name is taken exactly as written, New Name.BMP.
  fs->MoveFile(P("f/texture.bmp"), P("backup/sub/New Name.BMP"));
  const std::map<std::string, std::string> moved = {{"Backup/", ""},
                                                    {"Backup/Sub/", ""},
                                                    {"Backup/Sub/New Name.BMP", "texture"},
                                                    {"F/", ""},
                                                    {"F/Taken.bmp", "taken"}};
  EXPECT_EQ(ReadTree(dir.path()), moved);
  EXPECT_EQ(fs->GetAttributes(P("Backup/Sub/New Name.BMP")), attributes);
  EXPECT_EQ(fs->GetFileStatus(P("Backup/Sub/New Name.BMP")), status);

  // A file under the target's name, in any letter case, stops the move.
  for (const char* taken : {"F/Taken.bmp", "f/TAKEN.BMP"}) {
    EXPECT_THROW(fs->MoveFile(P("Backup/Sub/New Name.BMP"), P(taken)), FileSystemError) << taken;
    EXPECT_EQ(ReadTree(dir.path()), moved) << taken;
  }
}

// A file's identity goes with it through a rename, not to a copy of it, nor to another file
// renamed over its name, though the copy's size and time are the same.
TEST_F(FileSystemTest, AFileKeepsItsIdentityThroughARenameOnly) {
  WriteTree(dir.path(), {{"F/A.bin", "bytes"}, {"F/B.bin", "bytes"}});
  const FileStatus a = fs->GetFileStatus(P("F/A.bin"));
  EXPECT_FALSE(SameFile(fs->GetFileStatus(P("F/B.bin")), a));
  fs->CopyFile(P("F/A.bin"), P("F/Copy.bin"));
  const FileStatus copy = fs->GetFileStatus(P("F/Copy.bin"));
  // Equality of two FileStatus values does not look at identity, since the copy equals its source
  // here and still is not the same file on the next line. SameFile is the test that tells them
  // apart.
  EXPECT_EQ(copy, a);
  EXPECT_FALSE(SameFile(copy, a));
  fs->MoveFile(P("F/A.bin"), P("F/Moved.bin"));
  EXPECT_TRUE(SameFile(fs->GetFileStatus(P("F/Moved.bin")), a));
  // A.bin is free again after the move above, which this step needs because MoveFile refuses a
  // name that is taken. The file now called A.bin has the old size and time, so only its identity
  // gives it away.
  fs->MoveFile(P("F/Copy.bin"), P("F/A.bin"));
  EXPECT_FALSE(SameFile(fs->GetFileStatus(P("F/A.bin")), a));
}

// What a folder holds of its own comes back exactly as it was taken, a value stored with bits
// that the attributes alone do not show included; a file is no folder.
TEST_F(FileSystemTest, AFolderTakesBackTheAttributesItGave) {
  WriteTree(dir.path(), {{"F/file.txt", "x"}, {"G/", ""}});
#ifdef _WIN32
  // What a folder keeps under Wine too, which keeps only hidden and system for one.
  const FolderAttributes looks[] = {
      {0x12, std::nullopt}, {0x14, std::nullopt}, {0x10, std::nullopt}};
#else
  // Each value is set over the one before it. The second has no first member, so the 0x11 stored
  // by the first must be removed again and not merely left unwritten.
  const FolderAttributes looks[] = {{0x11, 0750}, {std::nullopt, 0700}, {0x12, 0755}};
#endif
  for (const FolderAttributes& wanted : looks) {
    fs->SetFolderAttributes(P("f"), wanted);
    EXPECT_EQ(fs->GetFolderAttributes(P("F")), wanted);
  }
  // F still holds the last value of the loop, looks[2], and G must take it over whole from what
  // GetFolderAttributes returned.
  fs->SetFolderAttributes(P("G"), fs->GetFolderAttributes(P("F")));
  EXPECT_EQ(fs->GetFolderAttributes(P("G")), looks[2]);
  EXPECT_THROW(fs->GetFolderAttributes(P("F/file.txt")), FileSystemError);
  EXPECT_THROW(fs->SetFolderAttributes(P("F/file.txt"), looks[0]), FileSystemError);
  EXPECT_THROW(fs->GetFolderAttributes(P("Missing")), FileSystemError);
}

TEST_F(FileSystemTest, MissingEntriesAreAnsweredWithoutThrowing) {
  WriteTree(dir.path(), {{"F/File.txt", "x"}});
  // The three paths fail in different ways: the name is missing, its folder is missing, or a file
  // stands where a folder should be. The queries treat them alike, whereas ReadFile and DeleteFile
  // throw for a missing file.
  for (const std::string& path : {P("F/missing"), P("Nowhere/File.txt"), P("F/File.txt/x")}) {
    EXPECT_FALSE(fs->Exists(path)) << path;
    EXPECT_FALSE(fs->IsLink(path)) << path;
    EXPECT_EQ(fs->LookUp(path, true), std::nullopt) << path;
    EXPECT_EQ(fs->LookUp(path, false), std::nullopt) << path;
    EXPECT_TRUE(fs->List(path, "*", ListFilter::kWithFolders).empty()) << path;
    EXPECT_FALSE(fs->CanOpenForReading(path)) << path;
  }
  EXPECT_TRUE(fs->List(P("F/File.txt"), "*", ListFilter::kWithFolders).empty());
}

TEST_F(FileSystemTest, FoldersAndTheOpenForReadingTest) {
  WriteTree(dir.path(), {{"F/File.txt", "x"}, {"F/Sub/", ""}});
  fs->CreateFolders(P("F/sub/A/B/C"));
  fs->CreateFolders(P("F/sub/a/b/c"));  // every level there already: nothing to do
  fs->RemoveFolder(P("F/Sub/A/B/C"));
  EXPECT_EQ(NamesOf(fs->List(P("F/Sub/A/B"), "*", ListFilter::kWithFolders)), (Names{".", ".."}));
  // The second CreateFolders spelled the levels in lower case, yet the folder is still stored as
  // A: existing levels are neither renamed nor doubled.
  EXPECT_EQ(fs->LookUp(P("f/sub/a"), true), "A");

  struct Case {
    std::string path;
    bool openable;
  };
  const std::vector<Case> cases = {
      {P("F/File.txt"), true}, {P("f/FILE.TXT"), true},        {P("F/Sub"), false},
      {P("F/missing"), false}, {P("Nowhere/File.txt"), false}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs->CanOpenForReading(c.path), c.openable) << c.path;
  }
  EXPECT_FALSE(fs->CurrentDirectory().empty());
}

TEST_F(FileSystemTest, LinksToFoldersAreListedAsFoldersAndRemovedAsLinks) {
  WriteTree(dir.path(), {{"Real/Inside.txt", "keep"}, {"F/", ""}});
  std::error_code ec;
  // The overload with an error code reports failure instead of throwing. Creating links can need a
  // privilege on Windows, and the test is then skipped rather than failed.
  std::filesystem::create_directory_symlink(P("Real"), P("F/Link"), ec);
  if (ec) {
    GTEST_SKIP() << "cannot create a folder link here: " << ec.message();
  }
  for (ListFilter filter : {ListFilter::kWithFolders, ListFilter::kWalk}) {
    const std::vector<DirEntry> entries = fs->List(P("F"), "*", filter);
    // An ASSERT, because entries[2] is read next and must exist.
    ASSERT_EQ(NamesOf(entries), (Names{".", "..", "Link"}));
    EXPECT_TRUE(entries[2].isLink);
    EXPECT_NE(entries[2].attributes & kAttrDirectory, 0u);
  }
  // kWithHidden lists no folders, and a link to a folder counts as one.
  EXPECT_TRUE(fs->List(P("F"), "*", ListFilter::kWithHidden).empty());
  EXPECT_TRUE(fs->IsLink(P("f/link")));
  EXPECT_FALSE(fs->IsLink(P("Real")));
  // Identity follows the link to the folder behind it, so two paths to one folder compare equal,
  // while IsLink above tells about the link itself.
  EXPECT_EQ(fs->Identity(P("F/Link")), fs->Identity(P("Real")));
  EXPECT_NE(fs->Identity(P("F")), fs->Identity(P("Real")));
  EXPECT_EQ(NamesOf(fs->List(P("F/Link"), "*", ListFilter::kPlain)), (Names{"Inside.txt"}));

  // Real is not empty, and RemoveFolder refuses a folder that holds something, so success here
  // means the link itself was removed. The file behind it must still be there with its content.
  fs->RemoveFolder(P("F/link"));
  EXPECT_FALSE(fs->Exists(P("F/Link")));
  EXPECT_EQ(test::ReadBytes(P("Real/Inside.txt")), "keep");
}

}  // namespace
}  // namespace hb
