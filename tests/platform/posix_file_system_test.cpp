// POSIX facts of the native backend: the bytes it stores in user.DOSATTRIB, the permission bits
// it reads and sets, several spellings of one name, names in UTF-8 on disk, links, real
// mid-write failures, and queries that fail (through the backend's test seam where no real disk
// fails on demand).
#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/code_page.h"
#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "platform/posix/entry_status.h"
#include "platform/program_lock.h"
#include "support/code_page_override.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::ReadBytes;
using test::ReadTree;
using test::TempDir;
using test::WriteTree;

constexpr const char* kDosAttrib = "user.DOSATTRIB";

// Any failure of getxattr gives nullopt, so an absent value and a missing file look the same here.
// A value longer than the 256-byte buffer also fails and reads as absent.
std::optional<std::string> StoredValue(const std::string& path) {
  char buffer[256];
  const ssize_t size = getxattr(path.c_str(), kDosAttrib, buffer, sizeof buffer);
  if (size < 0) {
    return std::nullopt;
  }
  // The length comes from the call, not from a terminator, because a stored value may contain NUL
  // bytes.
  return std::string(buffer, static_cast<std::size_t>(size));
}

// The value is written with its exact size and no terminating NUL. A failed ASSERT leaves only
// this helper, so the calling test records the failure but goes on.
void Store(const std::string& path, const std::string& value) {
  ASSERT_EQ(setxattr(path.c_str(), kDosAttrib, value.data(), value.size(), 0), 0) << path;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. EXPECT is used
// because ASSERT cannot return from a function with a result.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once. It belongs to
// the whole process: a file created by another thread between the two calls would get unmasked
// permissions.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // The tests of this fixture need user extended attributes, which not every file system keeps. A
  // probe file settles that first, and a skip in SetUp stops the test body from running.
  void SetUp() override {
    WriteTree(dir.path(), {{"probe", ""}});
    const bool kept = setxattr((dir / "probe").c_str(), kDosAttrib, "0x2", 3, 0) == 0;
    std::filesystem::remove(dir / "probe");
    if (!kept) {
      GTEST_SKIP() << "this file system keeps no user extended attributes";
    }
  }

  std::string P(const std::string& relative) const { return dir / relative; }

  TempDir dir;
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
};

TEST_F(PosixFileSystemTest, StoredValuesAndPermissionBitsReadLikeWine) {
  struct Case {
    const char* label;
    const char* name;
    std::optional<std::string> stored;
    mode_t mode;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"nothing stored", "plain", std::nullopt, 0644, kAttrArchive},
      {"hidden", "h", "0x2", 0644, kAttrArchive | kAttrHidden},
      {"system", "s", "0x4", 0644, kAttrArchive | kAttrSystem},
      {"hidden and system", "hs", "0x6", 0644, kAttrArchive | kAttrHidden | kAttrSystem},
      {"other stored bits are ignored", "x", "0x32", 0644, kAttrArchive | kAttrHidden},
      // Wine 8 reports 0x20 for a file stored as 0x21 with mode 0644, 0x26 for 0x7.
      {"a stored read-only bit is ignored", "r", "0x21", 0644, kAttrArchive},
      {"read-only is ignored beside hidden and system", "r7", "0x7", 0644,
       kAttrArchive | kAttrHidden | kAttrSystem},
      {"a capital X is no prefix", "cap", "0X2", 0644, kAttrArchive},
      {"text after a NUL is ignored", "n", std::string("0x2\0\0\0\3\0", 8), 0644,
       kAttrArchive | kAttrHidden},
      {"not hexadecimal text", "j", "junk", 0644, kAttrArchive},
      {"prefix without digits", "e", "0x", 0644, kAttrArchive},
      {"digits without prefix", "d", "2", 0644, kAttrArchive},
      {"bad digit", "b", "0x2z", 0644, kAttrArchive},
      {"dot name, nothing stored", ".dot", std::nullopt, 0644, kAttrArchive | kAttrHidden},
      {"dot name stays hidden whatever is stored", ".zero", "0x0", 0644,
       kAttrArchive | kAttrHidden},
      {"dot name with system", ".sys", "0x4", 0644, kAttrArchive | kAttrHidden | kAttrSystem},
      {"no write bit at all", "ro", std::nullopt, 0444, kAttrArchive | kAttrReadOnly},
      {"owner read only", "ro2", std::nullopt, 0400, kAttrArchive | kAttrReadOnly},
      {"group may write", "gw", std::nullopt, 0464, kAttrArchive},
      {"others may write", "ow", std::nullopt, 0446, kAttrArchive},
  };
  for (const Case& c : cases) {
    const std::string path = P(std::string("F/") + c.name);
    WriteTree(dir.path(), {{std::string("F/") + c.name, "x"}});
    if (c.stored) {
      Store(path, *c.stored);
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(fs->GetAttributes(path), c.expected) << c.label;
    bool listed = false;
    for (const DirEntry& entry : fs->List(P("F"), c.name, ListFilter::kWithHidden)) {
      listed = true;
      EXPECT_EQ(entry.attributes, c.expected) << c.label;
    }
    EXPECT_EQ(listed, (c.expected & kAttrSystem) == 0) << c.label;
  }

  WriteTree(dir.path(), {{"G/.dotdir/", ""}, {"G/ro/", ""}});
  ASSERT_EQ(chmod(P("G/ro").c_str(), 0555), 0);
  EXPECT_EQ(fs->GetAttributes(P("G/.dotdir")), kAttrDirectory | kAttrHidden);
  EXPECT_EQ(fs->GetAttributes(P("G/ro")), kAttrDirectory | kAttrReadOnly);
  EXPECT_EQ(fs->List(P("G"), "*", ListFilter::kWithFolders).size(), 3u);  // ".", "..", "ro"
}

TEST_F(PosixFileSystemTest, SettingAttributesStoresWhatWineStores) {
  // The modes expected after a change to normal depend on the umask of whoever runs the test, so
  // it is read here, not assumed.
  const mode_t mask = CurrentUmask();
  struct Case {
    const char* label;
    const char* name;
    bool folder;
    mode_t mode;
    std::optional<std::string> before;
    std::uint32_t set;
    std::optional<std::string> stored;
    mode_t expectedMode;
  };
  // Going back to normal adds write permission for those classes that may read, less the umask,
  // and always gives the owner read and write. With umask 022, mode 0444 gains 0622 & ~022 = 0600
  // and becomes 0644; mode 0400 gains only 0200 and becomes 0600. Read-only is kept in the
  // permission bits and never in the stored value, and on a folder it has no effect.
  const std::vector<Case> cases = {
      {"hidden", "h", false, 0644, std::nullopt, kAttrHidden, "0x2", 0644},
      {"system", "s", false, 0644, std::nullopt, kAttrSystem, "0x4", 0644},
      {"hidden and system", "hs", false, 0644, std::nullopt, kAttrHidden | kAttrSystem, "0x6",
       0644},
      {"read-only takes every write bit", "ro", false, 0666, std::nullopt, kAttrReadOnly,
       std::nullopt, 0444},
      {"read-only and hidden", "roh", false, 0644, std::nullopt, kAttrReadOnly | kAttrHidden, "0x2",
       0444},
      {"normal after hidden removes the value", "wh", false, 0644, "0x2", 0, std::nullopt, 0644},
      {"normal after an unreadable value", "wj", false, 0644, "junk", 0, std::nullopt, 0644},
      {"normal gives write where read is allowed", "w4", false, 0444, std::nullopt, 0, std::nullopt,
       static_cast<mode_t>(0444 | (0622 & ~mask))},
      {"normal gives the owner write", "w0", false, 0400, std::nullopt, 0, std::nullopt,
       static_cast<mode_t>(0400 | (0200 & ~mask))},
      {"normal gives the owner read too", "n0", false, 0000, std::nullopt, 0, std::nullopt,
       static_cast<mode_t>(0600 & ~mask)},
      {"normal on a file only others may read", "n44", false, 0044, std::nullopt, 0, std::nullopt,
       static_cast<mode_t>(0044 | (0622 & ~mask))},
      {"normal takes no write bit away", "w6", false, 0666, std::nullopt, 0, std::nullopt, 0666},
      {"normal on a dot name removes the value", ".d", false, 0644, "0x2", 0, std::nullopt, 0644},
      {"hidden folder", "hd", true, 0755, std::nullopt, kAttrHidden, "0x2", 0755},
      {"read-only is not set on a folder", "rd", true, 0755, std::nullopt, kAttrReadOnly,
       std::nullopt, 0755},
      {"normal folder may be written", "nd", true, 0555, std::nullopt, 0, std::nullopt,
       static_cast<mode_t>(0555 | (0622 & ~mask))},
  };
  for (const Case& c : cases) {
    // The trailing slash makes WriteTree create a folder instead of a file.
    const std::string relative = std::string("F/") + c.name + (c.folder ? "/" : "");
    WriteTree(dir.path(), {{relative, "x"}});
    const std::string path = P(std::string("F/") + c.name);
    if (c.before) {
      Store(path, *c.before);
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    // A set value of 0 in the table stands for SetAttributesNormal, which also has to remove a
    // stored value that cannot be read, such as "junk".
    if (c.set == 0) {
      fs->SetAttributesNormal(path);
    } else {
      fs->SetAttributes(path, c.set);
    }
    EXPECT_EQ(StoredValue(path), c.stored) << c.label;
    EXPECT_EQ(ModeOf(path), c.expectedMode) << c.label;
  }
}

TEST_F(PosixFileSystemTest, ReplacedFilesKeepTheirAttributesAndCopiesTakeTheSources) {
  WriteTree(dir.path(), {{"F/Hidden.cfg", "old"}, {"F/Source.gau", "gauge"}});
  ASSERT_EQ(chmod(P("F/Hidden.cfg").c_str(), 0640), 0);
  fs->SetAttributes(P("F/Hidden.cfg"), kAttrHidden);
  // The name is given in another letter case, so the write must find Hidden.cfg and replace it,
  // not create a second file beside it. The stored value and mode 0640 have to be carried over to
  // the new contents.
  fs->WriteFileAtomic(P("F/hidden.cfg"), "new");
  EXPECT_EQ(ReadBytes(P("F/Hidden.cfg")), "new");
  EXPECT_EQ(StoredValue(P("F/Hidden.cfg")), "0x2");
  EXPECT_EQ(ModeOf(P("F/Hidden.cfg")), 0640u);

  // Windows copies attributes and the time of last change along with the bytes.
  fs->SetAttributes(P("F/Source.gau"), kAttrReadOnly | kAttrSystem);
  fs->CopyFile(P("F/Source.gau"), P("F/Copy.gau"));
  EXPECT_EQ(fs->GetAttributes(P("F/Copy.gau")), fs->GetAttributes(P("F/Source.gau")));
  EXPECT_EQ(std::filesystem::last_write_time(P("F/Copy.gau")),
            std::filesystem::last_write_time(P("F/Source.gau")));

  // A move keeps the stored value and the permission bits as they are, and the time to the
  // nanosecond.
  WriteTree(dir.path(), {{"F/Moving.bmp", "texture"}});
  Store(P("F/Moving.bmp"), "0x6");
  ASSERT_EQ(chmod(P("F/Moving.bmp").c_str(), 0604), 0);
  // The first element is the time of last access, the second that of last change. The latter is
  // 1234567890 seconds and 123456789 nanoseconds, which as one count of nanoseconds is the
  // 1234567890123456789 expected below; a move that rounded to seconds or microseconds would show.
  const struct timespec times[2] = {{1000, 1}, {1234567890, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, P("F/Moving.bmp").c_str(), times, 0), 0);
  fs->MoveFile(P("F/Moving.bmp"), P("F/Moved.bmp"));
  EXPECT_EQ(StoredValue(P("F/Moved.bmp")), "0x6");
  EXPECT_EQ(ModeOf(P("F/Moved.bmp")), 0604u);
  EXPECT_EQ(fs->GetFileStatus(P("F/Moved.bmp")).modified, 1234567890123456789);
}

// A second folder on another file system, for as long as the test runs: /dev/shm where it is
// one. Empty when there is none.
class OtherFileSystemDir {
 public:
  // Every early way out leaves path_ empty, which tells the test to skip: /dev/shm is missing, it
  // is on the same device as the given folder, or mkdtemp fails.
  explicit OtherFileSystemDir(const std::string& near) {
    struct stat here;
    struct stat shm;
    if (stat(near.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev) {
      return;
    }
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/dev/shm/hb-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
      path_ = pattern;
    }
  }
  ~OtherFileSystemDir() {
    if (!path_.empty()) {
      std::filesystem::remove_all(path_);
    }
  }
  // The object owns its folder and deletes it with everything inside, so a copy would remove the
  // folder while the other object still used it.
  OtherFileSystemDir(const OtherFileSystemDir&) = delete;
  OtherFileSystemDir& operator=(const OtherFileSystemDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(PosixFileSystemTest, ACopyCrossesFileSystemsAndAMoveDoesNot) {
  OtherFileSystemDir other(dir.path());
  if (other.path().empty()) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  // Two MiB and 77 bytes make the copy take more than a single small block and end on a partial
  // one.
  std::string big(2 * 1024 * 1024 + 77, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    // i * 13 alone repeats every 256 bytes, so all 64 KiB blocks would be equal and a swapped or
    // repeated block would go unnoticed. Adding i / 65536 shifts each block by one: byte 0 is 0,
    // byte 65536 is 1.
    big[i] = static_cast<char>((i * 13 + i / 65536) & 0xFF);
  }
  WriteTree(dir.path(), {{"F/Big.bmp", big}});
  Store(P("F/Big.bmp"), "0x2");
  EXPECT_FALSE(fs->SameVolume(P("F"), other.path()));
  EXPECT_TRUE(fs->SameVolume(other.path(), other.path()));

  // copy_file_range cannot join the two: the bytes go through the program's own blocks.
  fs->CopyFile(P("F/Big.bmp"), other.path() + "/Big.bmp");
  // The strings are compared inside EXPECT_TRUE so that a failure does not print two megabytes.
  EXPECT_TRUE(ReadBytes(other.path() + "/Big.bmp") == big);
  EXPECT_EQ(fs->GetFileStatus(other.path() + "/Big.bmp"), fs->GetFileStatus(P("F/Big.bmp")));
  EXPECT_EQ(StoredValue(other.path() + "/Big.bmp"), "0x2");

  // A move across file systems must fail instead of turning into a copy and a delete. The error
  // names the destination, and the checks after it require that the source is whole and nothing
  // was left at the new place.
  try {
    fs->MoveFile(P("F/Big.bmp"), other.path() + "/Moved.bmp");
    ADD_FAILURE() << "a move went to another file system";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.operation(), "move");
    EXPECT_EQ(e.path(), other.path() + "/Moved.bmp");
  }
  EXPECT_TRUE(ReadBytes(P("F/Big.bmp")) == big);
  EXPECT_FALSE(std::filesystem::exists(other.path() + "/Moved.bmp"));
}

TEST_F(PosixFileSystemTest, AStoredReadOnlyBitRefusesNoChange) {
  // Wine 8 opens such a file for writing and deletes it: its write bits say it is writable.
  WriteTree(dir.path(), {{"F/Samba.cfg", "x"}, {"F/Other.cfg", "y"}});
  Store(P("F/Samba.cfg"), "0x21");
  fs->WriteFileAtomic(P("F/Samba.cfg"), "new");
  EXPECT_EQ(ReadBytes(P("F/Samba.cfg")), "new");
  fs->CopyFile(P("F/Other.cfg"), P("F/Samba.cfg"));
  fs->MoveFile(P("F/Samba.cfg"), P("F/Moved.cfg"));
  fs->DeleteFile(P("F/Moved.cfg"));
  EXPECT_FALSE(fs->Exists(P("F/Moved.cfg")));
}

TEST_F(PosixFileSystemTest, SeveralSpellingsOfOneName) {
  // These three folders differ only in letter case, so the test needs a file system that tells
  // such names apart.
  WriteTree(dir.path(), {{"F/panel/f", "lower"},
                         {"F/Panel/f", "mixed"},
                         {"F/PANEL/f", "upper"},
                         {"F/Only/f", "only"}});
  struct Case {
    const char* path;
    const char* bytes;
  };
  // No folder is spelled "pAnEl", so the first match in listing order is taken. Among PANEL, Panel
  // and panel that is PANEL, whose file holds "upper".
  const std::vector<Case> cases = {
      {"F/panel/f", "lower"},  // the exact name wins
      {"F/Panel/f", "mixed"},
      {"F/pAnEl/f", "upper"},  // otherwise the first in listing order
      {"f/only/F", "only"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs->ReadFile(P(c.path)), c.bytes) << c.path;
  }
  EXPECT_EQ(fs->LookUp(P("F/pANEL"), true), "PANEL");
  EXPECT_EQ(fs->LookUp(P("F/Panel"), true), "Panel");
}

// A name to be made is checked against what its folder holds at that moment, ignoring case: the
// names the program made there, and those another program made or took away since it last
// looked, which the folder's kept names must not hide.
TEST_F(PosixFileSystemTest, ANewNameIsCheckedAgainstWhatItsFolderHoldsNow) {
  WriteTree(
      dir.path(),
      {{"F/Tex0.bmp", "tex0"}, {"src/a", "a"}, {"src/b", "b"}, {"src/c", "c"}, {"src/d", "d"}});
  const auto refused = [&](const std::function<void()>& change) {
    EXPECT_THROW(change(), FileSystemError);
  };
  refused([&] { fs->MoveFile(P("src/a"), P("F/TEX0.BMP")); });
  refused([&] { fs->CopyFileToNew(P("src/a"), P("F/tex0.bmp")); });

  // Made by the program: kept, so a second spelling of it is refused.
  fs->MoveFile(P("src/a"), P("F/New.bmp"));
  refused([&] { fs->CopyFileToNew(P("src/b"), P("F/NEW.BMP")); });
  refused([&] { fs->MoveFile(P("src/b"), P("F/new.bmp")); });

  // Made and taken away by another program after the folder was looked in.
  WriteTree(dir.path(), {{"F/Late.bmp", "late"}, {"F/TEX/", ""}, {"F/Tex", "tex"}});
  EXPECT_TRUE(fs->Exists(P("F/LATE.BMP")));
  EXPECT_EQ(fs->LookUp(P("F/late.bmp"), false), "Late.bmp");
  // The folder comes first, but a look-up of files passes on to the file.
  EXPECT_EQ(fs->LookUp(P("F/tex"), true), "TEX");
  EXPECT_EQ(fs->LookUp(P("F/tex"), false), "Tex");
  refused([&] { fs->MoveFile(P("src/b"), P("F/late.BMP")); });
  std::filesystem::remove(dir / "F/Late.bmp");
  EXPECT_FALSE(fs->Exists(P("F/LATE.BMP")));
  fs->MoveFile(P("src/b"), P("F/LATE.BMP"));
  std::filesystem::remove(dir / "F/New.bmp");
  fs->CopyFileToNew(P("src/c"), P("F/NEW.bmp"));

  // A folder made anew under the same name holds only its own names.
  std::filesystem::remove_all(dir / "F");
  WriteTree(dir.path(), {{"F/Other.bmp", "other"}});
  fs->MoveFile(P("src/d"), P("F/TEX0.BMP"));
  EXPECT_EQ(ReadTree(dir / "F"),
            (std::map<std::string, std::string>{{"Other.bmp", "other"}, {"TEX0.BMP", "d"}}));
  EXPECT_EQ(ReadTree(dir / "src"), (std::map<std::string, std::string>{{"c", "c"}}));
}

// The disk form of a Windows-1252 name, as Wine stores it.
std::string Utf8(const std::string& ansi) {
  // The byte E9, é in Windows-1252, becomes the two bytes C3 A9. Only names that the code page can
  // convert may be passed, since value() has no result to give for others.
  return Utf8FromAnsi(ansi, 1252).value();
}

TEST_F(PosixFileSystemTest, NamesAreUtf8OnDiskAndInTheCodePageForTheProgram) {
  // The byte strings below only have their meaning in code page 1252, so the override must stay in
  // force until the end of the test.
  const test::CodePageOverride codePage(1252);
  fs->CreateFolders(P("Caf\xE9/Texture.\xE9t\xE9"));
  fs->WriteFileAtomic(P("Caf\xE9/Texture.\xE9t\xE9/\x8A.bmp"), "s");
  // Every component found ignoring the case of its accented letters too.
  fs->CopyFile(P("CAF\xC9/texture.\xC9T\xC9/\x9A.BMP"), P("caf\xC9/\x80.txt"));
  fs->SetAttributes(P("CAF\xC9/\x80.TXT"), kAttrHidden);
  // The whole tree is compared, so a second folder created for the spelling "caf\xC9" would show
  // up as an extra entry.
  EXPECT_EQ(ReadTree(dir.path()), (std::map<std::string, std::string>{
                                      {Utf8("Caf\xE9/"), ""},
                                      {Utf8("Caf\xE9/Texture.\xE9t\xE9/"), ""},
                                      {Utf8("Caf\xE9/Texture.\xE9t\xE9/\x8A.bmp"), "s"},
                                      {Utf8("Caf\xE9/\x80.txt"), "s"},
                                  }));
  EXPECT_EQ(StoredValue(dir / Utf8("Caf\xE9/\x80.txt")), "0x2");

  std::vector<std::string> names;
  // This listing shows the hidden file but no folders; the next one shows folders but not the
  // hidden file.
  for (const DirEntry& entry : fs->List(P("caf\xC9"), "*.*", ListFilter::kWithHidden)) {
    names.push_back(entry.name);
  }
  EXPECT_EQ(names, std::vector<std::string>{"\x80.txt"});
  names.clear();
  for (const DirEntry& entry : fs->List(P("CAF\xC9"), "*", ListFilter::kWithFolders)) {
    names.push_back(entry.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Texture.\xE9t\xE9"}));
  EXPECT_EQ(fs->LookUp(P("caf\xC9/TEXTURE.\xC9T\xC9"), true), "Texture.\xE9t\xE9");
  EXPECT_EQ(fs->LookUp(P("Caf\xE9/Texture.\xE9t\xE9"), true), "Texture.\xE9t\xE9");
  EXPECT_TRUE(fs->Exists(P("CAF\xC9/\x80.TXT")));

  // A replacement's path is the program's too, and comes back to be committed.
  const std::string temporary = fs->WriteReplacement(P("caf\xC9/\x80.TXT"), "new");
  // rfind with position 0 tests only the start of the string. The temporary file has to lie in the
  // folder as it is spelled on disk, although the request spelled it "caf\xC9".
  EXPECT_EQ(temporary.rfind(P("Caf\xE9/"), 0), 0u) << temporary;
  fs->CommitReplacement(temporary, P("caf\xC9/\x80.TXT"));
  EXPECT_EQ(ReadBytes(dir / Utf8("Caf\xE9/\x80.txt")), "new");

  // The lock is kept in a variable so that it is still held when the file is looked for under its
  // UTF-8 name.
  const std::unique_ptr<ProgramLock> lock = TryLockProgram(P("Caf\xE9/hbroom.lock"));
  EXPECT_TRUE(std::filesystem::exists(dir / Utf8("Caf\xE9/hbroom.lock")));

  // The current directory belongs to the whole process, so it is put back before the result is
  // checked. The folder is entered by its UTF-8 name and must be reported in the code page.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir / Utf8("Caf\xE9/Texture.\xE9t\xE9"));
  const std::string current = fs->CurrentDirectory();
  std::filesystem::current_path(previous);
  EXPECT_EQ(current, P("Caf\xE9/Texture.\xE9t\xE9"));
}

TEST_F(PosixFileSystemTest, NamesTheCodePageCannotCarryKeepTheirBytes) {
  const test::CodePageOverride codePage(1252);
  // Not UTF-8 (a Latin-1 byte), and UTF-8 for characters Windows-1252 lacks.
  const std::string latin1 = "Caf\xE9.cfg";
  // These six bytes are two three-byte UTF-8 characters. As Windows-1252 lacks both, the name can
  // only pass through the program byte for byte.
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC.cfg";
  WriteTree(dir.path(), {{"F/" + latin1, "latin-1"}, {"F/" + japanese, "japanese"}});
  // A program-side name with a byte the code page leaves unassigned is written as it is.
  fs->WriteFileAtomic(P("F/x\x81.cfg"), "unassigned");
  EXPECT_EQ(ReadBytes(dir / "F/x\x81.cfg"), "unassigned");

  std::vector<std::string> names;
  for (const DirEntry& entry : fs->List(P("F"), "*.cfg", ListFilter::kPlain)) {
    names.push_back(entry.name);
  }
  // In the program's code page the UTF-8 bytes read as "æ—¥æœ¬", sorted after "Caf" and "x".
  EXPECT_EQ(names, (std::vector<std::string>{latin1, "x\x81.cfg", japanese}));
  // Every name that a listing returns must open the same entry when it is handed back, even if it
  // could not be converted.
  for (const std::string& name : names) {
    EXPECT_FALSE(fs->ReadFile(P("F/" + name)).empty()) << name;
  }
  // The stored name is not UTF-8, yet it still takes part in the comparison by letter case: C9
  // matches the raw byte E9 as its capital.
  EXPECT_EQ(fs->ReadFile(P("f/CAF\xC9.CFG")), "latin-1");
  EXPECT_EQ(fs->LookUp(P("F/CAF\xC9.CFG"), false), latin1);
  EXPECT_EQ(fs->LookUp(P("F/" + japanese), false), japanese);
}

// A name kept as its raw bytes reads in the program as its UTF-8 form would; a copy or a move
// under that name must take the bytes the disk holds, not make the UTF-8 form.
TEST_F(PosixFileSystemTest, ACopyOrMoveOfANameKeptRawKeepsItsBytes) {
  const test::CodePageOverride codePage(1252);
  struct Case {
    const char* label;
    std::string diskName;  // as the disk holds it
    std::string name;      // as the program names it
  };
  const std::vector<Case> cases = {
      {"not UTF-8",
       "\xC9"
       "cran.gau",
       "\xC9"
       "cran.gau"},
      {"a character 1252 lacks", "\xCE\xA9mega.gau", "\xCE\xA9mega.gau"},
      {"a UTF-8 name of the code page",
       "\xC3\x89"
       "cran.gau",
       "\xC9"
       "cran.gau"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(P("From"));
    std::filesystem::remove_all(P("To"));
    WriteTree(dir.path(), {{"From/" + c.diskName, "bytes"}, {"To/", ""}});
    fs->CopyFile(P("From/" + c.name), P("To/" + c.name));
    EXPECT_EQ(ReadBytes(dir / ("To/" + c.diskName)), "bytes");
    fs->DeleteFile(P("To/" + c.name));
    fs->MoveFile(P("From/" + c.name), P("To/" + c.name));
    EXPECT_EQ(ReadBytes(dir / ("To/" + c.diskName)), "bytes");
    EXPECT_FALSE(std::filesystem::exists(dir / ("From/" + c.diskName)));
    // Back again, as a restore brings a backup copy home.
    fs->CopyFile(P("To/" + c.name), P("From/" + c.name));
    EXPECT_EQ(ReadBytes(dir / ("From/" + c.diskName)), "bytes");
  }
  // A file of that name there already is replaced where it is, in its own spelling.
  WriteTree(dir.path(), {{"Raw/\xC9"
                          "cran.gau",
                          "raw"},
                         {"Utf8/\xC3\x89"
                          "cran.gau",
                          "old"}});
  fs->CopyFile(P("Raw/\xC9"
                 "cran.gau"),
               P("Utf8/\xC9"
                 "cran.gau"));
  EXPECT_EQ(ReadBytes(dir / "Utf8/\xC3\x89"
                            "cran.gau"),
            "raw");
  EXPECT_FALSE(std::filesystem::exists(dir / "Utf8/\xC9"
                                             "cran.gau"));
}

// A folder made after a model takes the bytes of the model's names level by level, from the end,
// where the program reads the two names alike; a level that stands keeps its own spelling, and
// one the model names otherwise (by its letter case too) the UTF-8 form of the caller's.
TEST_F(PosixFileSystemTest, FoldersMadeAfterAModelTakeItsDiskNames) {
  const test::CodePageOverride codePage(1252);
  WriteTree(dir.path(), {{"Model/Caf\xE9/texture.\xE9t\xE9/d\xE9tail/", ""},
                         {"Model/TEXTURE.\xC9T\xC9/", ""},
                         {"Into/Caf\xC3\xA9/", ""}});
  fs->CreateFoldersSpeltAs(P("Into/Caf\xE9/texture.\xE9t\xE9/d\xE9tail"),
                           P("Model/Caf\xE9/texture.\xE9t\xE9/d\xE9tail"));
  fs->CreateFoldersSpeltAs(P("Cased/texture.\xE9t\xE9"), P("Model/TEXTURE.\xC9T\xC9"));
  const std::map<std::string, std::string> tree = ReadTree(dir.path());
  for (const char* folder :
       {"Into/Caf\xC3\xA9/texture.\xE9t\xE9/d\xE9tail/", "Cased/texture.\xC3\xA9t\xC3\xA9/"}) {
    EXPECT_EQ(tree.count(folder), 1u) << folder;
  }
  EXPECT_EQ(tree.count("Into/Caf\xE9/"), 0u);
  // Made already, in either spelling: nothing to do.
  fs->CreateFoldersSpeltAs(P("Into/Caf\xE9/texture.\xE9t\xE9"),
                           P("Model/Caf\xE9/texture.\xE9t\xE9"));
  fs->CreateFoldersSpeltAs(P("Cased/texture.\xE9t\xE9"), P("Model/Caf\xE9/texture.\xE9t\xE9"));
  EXPECT_EQ(ReadTree(dir.path()), tree);
}

// The name a folder is stored under, where the program would store it otherwise, and a folder
// made under such a name again. A name from a record is input: one the program reads as another
// name, or as more than one level, spells nothing, and the folder is made under its own name.
TEST_F(PosixFileSystemTest, AFolderIsMadeAgainUnderItsDiskNameAndNoOther) {
  const test::CodePageOverride codePage(1252);
  WriteTree(dir.path(), {{"Raw/\xC9"
                          "cran/",
                          ""},
                         {"Utf8/\xC3\x89"
                          "cran/",
                          ""},
                         {"Omega/\xCE\xA9/", ""}});
  const std::string raw =
      "\xC9"
      "cran";
  EXPECT_EQ(fs->DiskNameOf(P("Raw/" + raw)), raw);
  // A character the code page lacks: made anew, its bytes would be stored as the letters they are.
  EXPECT_EQ(fs->DiskNameOf(P("Omega/\xCE\xA9")), "\xCE\xA9");
  for (const std::string& path : {"Utf8/" + raw, std::string("Raw"), "Missing/" + raw}) {
    EXPECT_EQ(fs->DiskNameOf(P(path)), "") << path;
  }

  struct Case {
    const char* label;
    std::string diskName;
    std::string made;  // the folder on disk afterwards
  };
  const std::vector<Case> cases = {
      {"its own name's bytes", raw, raw},
      {"none", "",
       "\xC3\x89"
       "cran"},
      {"another name", "Other",
       "\xC3\x89"
       "cran"},
      {"a name with a level above it",
       "../\xC9"
       "cran",
       "\xC3\x89"
       "cran"},
      {"a name cut by a NUL", raw + std::string(1, '\0') + "x",
       "\xC3\x89"
       "cran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(P("Into"));
    const std::map<std::string, std::string> before = ReadTree(dir.path());
    fs->CreateFoldersNamed(P("Into/Deep/" + raw), c.diskName);
    std::map<std::string, std::string> expected = before;
    expected["Into/"] = "";
    expected["Into/Deep/"] = "";
    expected["Into/Deep/" + c.made + "/"] = "";
    EXPECT_EQ(ReadTree(dir.path()), expected);
  }
  // A folder that stands, in either spelling, is not made again under the other.
  const std::map<std::string, std::string> tree = ReadTree(dir.path());
  fs->CreateFoldersNamed(P("Utf8/" + raw), raw);
  fs->CreateFoldersNamed(P("Raw/" + raw),
                         "\xC3\x89"
                         "cran");
  EXPECT_EQ(ReadTree(dir.path()), tree);
  // Nor a folder beside a file of its name.
  WriteTree(dir.path(), {{"File/\xC3\x89"
                          "cran",
                          "bytes"}});
  EXPECT_THROW(fs->CreateFoldersNamed(P("File/" + raw), raw), FileSystemError);
  EXPECT_FALSE(std::filesystem::exists(dir / ("File/" + raw)));
}

// What only the disk tells of an entry Wine cannot open: a name that is not UTF-8 (Wine listed
// "\xC9cran.gau" as U+FFFD "cran.gau", "?cran.gau" to FindFirstFileA, which then could not open
// it: error 123), a character the code page lacks ("Omega.gau" to FindFirstFileA, not found),
// and the length of the path as Wine spells it, on the drive whose link reaches it.
TEST_F(PosixFileSystemTest, WhatOnlyTheDiskTellsWineCannotOpen) {
  const test::CodePageOverride codePage(1252);
  const std::string deep = std::string(200, 'd');
  const std::string at260 = deep + "/" + std::string(56, 'g');  // C:\ and these: 260
  WriteTree(dir.path(), {{"Raw/\xC9"
                          "cran.gau",
                          ""},
                         {"Raw/\xCE\xA9mega.gau", ""},
                         {"Utf8/\xC3\x89"
                          "cran.gau",
                          ""},
                         {"W/dosdevices/", ""},
                         {"W/drive_c/" + at260, ""},
                         {"W/drive_c/" + at260 + "g", ""}});
  std::filesystem::create_directory_symlink("../drive_c", P("W/dosdevices/c:"));
  EXPECT_NE(fs->WhyWineCannotOpen(P("Raw/\xC9"
                                    "cran.gau"))
                .find("not UTF-8"),
            std::string::npos);
  EXPECT_NE(fs->WhyWineCannotOpen(P("Raw/\xCE\xA9mega.gau")).find("code page 1252 lacks"),
            std::string::npos);
  EXPECT_EQ(fs->WhyWineCannotOpen(P("Utf8/\xC9"
                                    "cran.gau")),
            "");
  EXPECT_EQ(fs->WhyWineCannotOpen(P("W/drive_c/" + at260)), "");
  EXPECT_NE(fs->WhyWineCannotOpen(P("W/drive_c/" + at260 + "g")).find("261 characters"),
            std::string::npos);
  // Names alone tell the rest, whether or not the entry is there.
  EXPECT_NE(fs->WhyWineCannotOpen(P("Raw/nul.cfg")), "");
  EXPECT_EQ(fs->WhyWineCannotOpen(P("Raw/missing.cfg")), "");
}

TEST_F(PosixFileSystemTest, DanglingAndFileLinksAreDeletedAsLinks) {
  WriteTree(dir.path(), {{"F/Target.txt", "keep"}});
  // The target does not exist, which create_symlink accepts. The link is still an entry of the
  // folder and must be listed, found and deleted like one.
  std::filesystem::create_symlink(P("F/nowhere"), P("F/Dangling"));
  std::filesystem::create_symlink(P("F/Target.txt"), P("F/FileLink"));
  const std::vector<DirEntry> entries = fs->List(P("F"), "*", ListFilter::kPlain);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Dangling");
  // With no target to ask, the link reads as an ordinary file.
  EXPECT_EQ(entries[0].attributes, kAttrArchive);
  EXPECT_TRUE(entries[0].isLink);
  EXPECT_EQ(entries[1].name, "FileLink");
  EXPECT_TRUE(entries[1].isLink);
  EXPECT_FALSE(entries[2].isLink);
  // Exists asks about the link itself, while CanOpenForReading follows it. That is why the
  // dangling link exists but cannot be opened.
  EXPECT_TRUE(fs->Exists(P("f/dangling")));
  EXPECT_FALSE(fs->CanOpenForReading(P("F/Dangling")));
  EXPECT_TRUE(fs->CanOpenForReading(P("F/FileLink")));
  EXPECT_THROW(fs->RemoveFolder(P("F/FileLink")), FileSystemError);
  // A move would carry the link, not the bytes a copy takes.
  for (const char* link : {"F/FileLink", "F/Dangling"}) {
    EXPECT_THROW(fs->MoveFile(P(link), P("F/Moved")), FileSystemError) << link;
  }
  EXPECT_FALSE(fs->Exists(P("F/Moved")));

  fs->DeleteFile(P("F/dangling"));
  fs->DeleteFile(P("F/filelink"));
  // Target.txt must remain with its bytes, as deleting FileLink may remove only the link.
  const std::map<std::string, std::string> expected = {{"F/", ""}, {"F/Target.txt", "keep"}};
  EXPECT_EQ(ReadTree(dir.path()), expected);
}

// The size a listing tells is the one AllocatedSize gives, a link's being its target's; a folder
// and a dangling link, whose AllocatedSize throws, have none.
TEST_F(PosixFileSystemTest, AListingTellsTheAllocatedSizeOfWhatHasOne) {
  WriteTree(dir.path(), {{"F/Big.bmp", std::string(20000, 'x')}, {"F/Sub/a", ""}});
  std::filesystem::create_symlink(P("F/Big.bmp"), P("F/Link.bmp"));
  std::filesystem::create_symlink(P("F/nowhere"), P("F/Dangling"));
  std::map<std::string, std::optional<std::uint64_t>> told;
  for (const DirEntry& entry : fs->List(P("F"), "*", ListFilter::kEverything)) {
    told[entry.name] = entry.allocated;
  }
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told["Big.bmp"], fs->AllocatedSize(P("F/Big.bmp")));
  EXPECT_EQ(told["Link.bmp"], fs->AllocatedSize(P("F/Big.bmp")));
  EXPECT_GT(*told["Link.bmp"], 0u);
  EXPECT_EQ(told["Sub"], std::nullopt);
  EXPECT_EQ(told["Dangling"], std::nullopt);
}

TEST_F(PosixFileSystemTest, AFolderThatCannotBeReadThrows) {
  WriteTree(dir.path(), {{"F/", ""}});
  // The two links point at each other, so following either one fails. Unlike a permission error,
  // this also happens when the tests run as root.
  std::filesystem::create_directory_symlink(P("F/B"), P("F/A"));
  std::filesystem::create_directory_symlink(P("F/A"), P("F/B"));
  EXPECT_THROW(fs->List(P("F/A"), "*", ListFilter::kWithFolders), FileSystemError);
  EXPECT_THROW(fs->List(P("F/a"), "*", ListFilter::kPlain), FileSystemError);
  // Asking about an entry in there has no answer either; it is no missing entry.
  for (const char* path : {"F/A/x", "F/a/x"}) {
    EXPECT_THROW(fs->IsLink(P(path)), FileSystemError) << path;
    EXPECT_THROW(fs->Exists(P(path)), FileSystemError) << path;
    EXPECT_THROW(fs->LookUp(P(path), true), FileSystemError) << path;
    EXPECT_THROW(fs->LookUp(P(path), false), FileSystemError) << path;
  }
  // Root may read a folder whatever its permission bits say, so this part would not fail for root.
  if (geteuid() != 0) {
    WriteTree(dir.path(), {{"F/Locked/", ""}});
    ASSERT_EQ(chmod(P("F/Locked").c_str(), 0), 0);
    EXPECT_THROW(fs->List(P("F/Locked"), "*", ListFilter::kPlain), FileSystemError);
  }
}

// Makes one query of one entry fail for as long as it lives.
class InjectedFailure {
 public:
  InjectedFailure(EntryQuery query, const std::string& name, int error) {
    InjectEntryFailure(query, name, error);
  }
  // The destructor also runs when an ASSERT returns early or an exception is thrown, so an
  // injected error cannot leak into the next case or test. It runs once for each object, and a
  // copy would end the failure too soon; hence the class cannot be copied.
  ~InjectedFailure() { InjectEntryFailure(EntryQuery::kStatus, "", 0); }
  InjectedFailure(const InjectedFailure&) = delete;
  InjectedFailure& operator=(const InjectedFailure&) = delete;
};

TEST_F(PosixFileSystemTest, AListingLeavesOutOnlyEntriesThatVanished) {
  WriteTree(dir.path(), {{"F/Broken.cfg", "x"}, {"F/Good.cfg", "g"}, {"F/Sub/", ""}});
  enum class Outcome { kListed, kLeftOut, kThrows };
  struct Case {
    const char* label;
    EntryQuery query;
    int error;
    Outcome listing;
    // A walk's listing asks no status of a file the folder calls a file.
    Outcome walk;
  };
  // An entry that is gone may be left out, but any other error has to reach the caller, or the
  // listing would silently be incomplete. A walk reads the stored attributes without first asking
  // the status. For the injected file it is therefore untouched by every status error, and it
  // notices a vanished entry only at the stored attributes.
  const std::vector<Case> cases = {
      {"gone since the folder was read", EntryQuery::kStatus, ENOENT, Outcome::kLeftOut,
       Outcome::kListed},
      {"a folder on the way is gone", EntryQuery::kStatus, ENOTDIR, Outcome::kLeftOut,
       Outcome::kListed},
      {"status read fails", EntryQuery::kStatus, EIO, Outcome::kThrows, Outcome::kListed},
      {"status not allowed", EntryQuery::kStatus, EACCES, Outcome::kThrows, Outcome::kListed},
      {"stored attributes read fails", EntryQuery::kStoredAttributes, EIO, Outcome::kThrows,
       Outcome::kThrows},
      {"gone before its stored attributes were read", EntryQuery::kStoredAttributes, ENOENT,
       Outcome::kListed, Outcome::kLeftOut},
  };
  for (const Case& c : cases) {
    InjectedFailure failure(c.query, "Broken.cfg", c.error);
    for (ListFilter filter : {ListFilter::kPlain, ListFilter::kWithHidden, ListFilter::kWithFolders,
                              ListFilter::kWalk}) {
      const Outcome expected = filter == ListFilter::kWalk ? c.walk : c.listing;
      // List either returns or throws, and both branches check that this was the expected outcome.
      // ASSERT_NE reports through a return, not an exception, so the handler below cannot swallow
      // it.
      try {
        std::vector<std::string> names;
        for (const DirEntry& entry : fs->List(P("f"), "*.*", filter)) {
          names.push_back(entry.name);
        }
        ASSERT_NE(expected, Outcome::kThrows) << c.label;
        std::vector<std::string> files = {"Good.cfg"};
        if (expected == Outcome::kListed) {
          // Names are put at the front in reverse order of the result: first Broken.cfg, then the
          // two dot entries. The longest expected list is ".", "..", "Broken.cfg", "Good.cfg",
          // "Sub".
          files.insert(files.begin(), "Broken.cfg");
        }
        if (filter == ListFilter::kWithFolders || filter == ListFilter::kWalk) {
          files.insert(files.begin(), {".", ".."});
          files.push_back("Sub");
        }
        EXPECT_EQ(names, files) << c.label;
      } catch (const FileSystemError& e) {
        EXPECT_EQ(expected, Outcome::kThrows) << c.label << ": " << e.what();
        EXPECT_EQ(e.operation(), "list") << c.label;
        // The reported path keeps the folder as the caller spelled it, "f", and adds the entry's
        // name on disk.
        EXPECT_EQ(e.path(), P("f/Broken.cfg")) << c.label;
      }
    }
  }
}

// A folder large enough that its stored attributes are asked on several threads lists as a
// small one does: each entry with its own attributes, and a failed query still that entry's.
TEST_F(PosixFileSystemTest, ALargeFolderListsEntryByEntry) {
  const char* savedThreads = std::getenv("HB_THREADS");
  const std::optional<std::string> saved =
      savedThreads ? std::optional<std::string>(savedThreads) : std::nullopt;
  setenv("HB_THREADS", "4", 1);
  std::filesystem::create_directory(dir / "F");
  std::vector<std::string> shown = {".", ".."};
  for (int i = 0; i < 3000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i % 500 == 0 ? "Sub%04d" : "File%04d.cfg", i);
    const std::string path = P(std::string("F/") + name);
    if (i % 500 == 0) {
      std::filesystem::create_directory(path);
    } else {
      WriteTree(dir.path(), {{std::string("F/") + name, "x"}});
    }
    if (i % 7 == 0) {
      Store(path, "0x2");
    } else if (i % 13 == 0) {
      Store(path, "0x4");
    } else {
      shown.push_back(name);
    }
  }
  std::sort(shown.begin() + 2, shown.end());
  const auto walkNames = [&] {
    std::vector<std::string> names;
    for (const DirEntry& entry : fs->List(P("F"), "*.*", ListFilter::kWalk)) {
      names.push_back(entry.name);
    }
    return names;
  };
  EXPECT_EQ(walkNames(), shown);
  for (const DirEntry& entry : fs->List(P("F"), "*.*", ListFilter::kWalk)) {
    if (entry.name != "." && entry.name != "..") {
      EXPECT_EQ((entry.attributes & kAttrDirectory) != 0, entry.name.starts_with("Sub"))
          << entry.name;
    }
  }
  {
    InjectedFailure gone(EntryQuery::kStoredAttributes, "File2999.cfg", ENOENT);
    std::vector<std::string> expected = shown;
    std::erase(expected, "File2999.cfg");
    EXPECT_EQ(walkNames(), expected);
  }
  {
    InjectedFailure broken(EntryQuery::kStoredAttributes, "File1501.cfg", EIO);
    try {
      walkNames();
      ADD_FAILURE() << "a failed query went unnoticed";
    } catch (const FileSystemError& e) {
      EXPECT_EQ(e.path(), P("F/File1501.cfg"));
    }
  }
  if (saved) {
    setenv("HB_THREADS", saved->c_str(), 1);
  } else {
    unsetenv("HB_THREADS");
  }
}

TEST_F(PosixFileSystemTest, AFailedQueryIsNeitherThereNorMissing) {
  WriteTree(dir.path(), {{"F/Broken.cfg", "x"}});
  for (const int error : {EIO, EACCES}) {
    InjectedFailure failure(EntryQuery::kStatus, "Broken.cfg", error);
    // Both the exact name and one that must be matched by letter case have to report the failure,
    // so neither way of finding an entry may take it for "no such file".
    for (const char* path : {"F/Broken.cfg", "f/broken.cfg"}) {
      EXPECT_THROW(fs->Exists(P(path)), FileSystemError) << path;
      EXPECT_THROW(fs->LookUp(P(path), false), FileSystemError) << path;
      EXPECT_THROW(fs->GetAttributes(P(path)), FileSystemError) << path;
    }
  }
  // ENOENT is a real answer, unlike the errors above: the entry is missing, and the queries say so
  // without throwing.
  InjectedFailure gone(EntryQuery::kStatus, "Broken.cfg", ENOENT);
  EXPECT_FALSE(fs->Exists(P("F/Broken.cfg")));
  EXPECT_EQ(fs->LookUp(P("F/Broken.cfg"), true), std::nullopt);
}

TEST_F(PosixFileSystemTest, AReadOnlyCheckThatFailsChangesNothing) {
  WriteTree(dir.path(), {{"F/Target.cfg", "keep"}, {"F/Source.cfg", "new"}});
  const std::string target = P("F/Target.cfg");
  const std::string prepared = fs->WriteReplacement(P("F/Source.cfg"), "new");
  const auto before = ReadTree(dir.path());
  const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
      {"copy", [&] { fs->CopyFile(P("F/Source.cfg"), target); }},
      {"write", [&] { fs->WriteFileAtomic(target, "new"); }},
      {"write", [&] { fs->WriteReplacement(target, "new"); }},
      {"write", [&] { fs->CommitReplacement(prepared, target); }},
      {"delete", [&] { fs->DeleteFile(target); }},
      {"move", [&] { fs->MoveFile(target, P("F/Moved.cfg")); }},
  };
  // Read-only is the write bits alone, so the status is what must be known.
  {
    InjectedFailure failure(EntryQuery::kStatus, "Target.cfg", EIO);
    for (const auto& [operation, attempt] : attempts) {
      try {
        attempt();
        ADD_FAILURE() << operation << " went ahead without knowing whether the target is read-only";
      } catch (const FileSystemError& e) {
        EXPECT_EQ(e.operation(), operation);
        EXPECT_EQ(e.path(), target) << operation;
      }
      EXPECT_EQ(ReadTree(dir.path()), before) << operation;
    }
  }
}

// This test does not use the fixture, so it also runs where user extended attributes are not kept.
TEST(PosixSpecialFileTest, PipesAndDevicesAreRefusedNotWaitedOn) {
  TempDir dir;
  WriteTree(dir.path(), {{"F/", ""}});
  // Opening a pipe for reading normally waits until someone opens it for writing, and /dev/zero
  // never reaches an end. A read that did not check the kind of file first would hang on the one
  // and never finish the other.
  ASSERT_EQ(mkfifo((dir / "F/Pipe.cfg").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "F/Endless.gau");
  const std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  for (const char* name : {"F/Pipe.cfg", "F/endless.gau"}) {
    EXPECT_THROW(fs->ReadFile(dir / name), FileSystemError) << name;
    EXPECT_THROW(fs->CopyFile(dir / name, dir / "F/Copy"), FileSystemError) << name;
    EXPECT_FALSE(fs->CanOpenForReading(dir / name)) << name;
  }
  // A refused copy must not leave an empty destination behind.
  EXPECT_FALSE(fs->Exists(dir / "F/Copy"));
}

// Lowers the largest file size the process may write, so that a write stops part-way with a
// real error (EFBIG), and restores it afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default, crossing the limit raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write returns EFBIG and the program's own error handling is put to the test.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler does, so there is no moment when the low limit
    // applies and the signal could end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST_F(PosixFileSystemTest, AWriteOrCopyThatFailsPartWayLeavesTheOldFile) {
  // At 100000 bytes the contents are far above the limit of 4096 set below, so each attempt fails
  // after part of the data could be written.
  const std::string big(100000, 'x');
  WriteTree(dir.path(), {{"F/aircraft.cfg", "old\r\n"}, {"F/Big.bin", big}});
  fs->SetAttributes(P("F/aircraft.cfg"), kAttrHidden);
  const auto before = ReadTree(dir.path());
  const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
      {"write over", [&] { fs->WriteFileAtomic(P("F/Aircraft.cfg"), big); }},
      {"copy over", [&] { fs->CopyFile(P("F/Big.bin"), P("F/aircraft.cfg")); }},
      {"write new", [&] { fs->WriteFileAtomic(P("F/New.cfg"), big); }},
      {"copy new", [&] { fs->CopyFile(P("F/Big.bin"), P("F/New.bin")); }},
  };
  for (const auto& [label, attempt] : attempts) {
    {
      // The limit covers every file the process writes, so it is held only in this inner block and
      // lifted before the tree is read and compared.
      FileSizeLimit limit(4096);
      EXPECT_THROW(attempt(), FileSystemError) << label;
    }
    EXPECT_EQ(ReadTree(dir.path()), before) << label;
  }
  // ReadTree gives names and bytes only, so the stored attribute needs a check of its own.
  EXPECT_EQ(StoredValue(P("F/aircraft.cfg")), "0x2");
}

}  // namespace
}  // namespace hb

#endif  // _WIN32
