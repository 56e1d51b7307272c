// The round trip with Wine: a Windows program (tools/wine-attr-probe) writes attributes and names
// beyond ASCII that the native backend must read the same, and reads back the ones the backend
// sets. Both sides work in Windows-1252. One Wine prefix in the build folder serves every run; a
// lock file keeps parallel test processes off it at once.
#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/byte_text.h"
#include "platform/code_page.h"
#include "platform/native_file_system.h"
#include "support/code_page_override.h"
#include "support/temp_tree.h"

namespace hb {
namespace {

using test::TempDir;
using test::WriteTree;

struct WineEntry {
  std::uint32_t attributes;
  std::string name;
  bool operator==(const WineEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WineEntry& entry) {
  return out << std::hex << "0x" << entry.attributes << std::dec << " " << entry.name;
}

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// The disk form of a Windows-1252 name, as Wine stores it.
std::string Utf8(const std::string& ansi) {
  return Utf8FromAnsi(ansi, 1252).value_or(ansi);
}

std::string WindowsPath(const std::string& path) {
  std::string out = "Z:" + path;
  for (char& c : out) {
    if (c == '/') {
      c = '\\';
    }
  }
  return out;
}

std::optional<std::string> StoredValue(const std::string& path) {
  char buffer[256];
  const ssize_t size = getxattr(path.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
  if (size < 0) {
    return std::nullopt;
  }
  return std::string(buffer, static_cast<std::size_t>(size));
}

class WineRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string probe = HB_WINE_PROBE;
    const std::string wine = HB_WINE;
    if (probe.empty()) {
      GTEST_SKIP() << "mingw-w64 (x86_64-w64-mingw32-g++) is not installed, so the Wine "
                      "attribute probe was not built; the Wine round trip did not run";
    }
    if (wine.empty() || access(wine.c_str(), X_OK) != 0) {
      GTEST_SKIP() << "wine is not installed; the Wine round trip did not run";
    }
    ASSERT_TRUE(std::filesystem::exists(probe)) << probe;
    std::filesystem::create_directories(HB_WINE_PREFIX);
    lock_ =
        open((std::string(HB_WINE_PREFIX) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
    unsetenv("DISPLAY");  // console programs only; no window even on a desktop
    unsetenv("WAYLAND_DISPLAY");
    setenv("WINEPREFIX", HB_WINE_PREFIX, 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);  // no installer dialogs for a new prefix
    setenv("LC_ALL", "C.UTF-8", 1);                    // Wine's code page is then 1252 too
    command_ = ShellQuoted(wine) + " " + ShellQuoted(probe);
    PreparePrefix(wine);
  }

  // A prefix that does not exist yet is made by the first Wine program, and Wine goes on
  // setting it up in the background after that program ends: a second test started then met it
  // half done. So, under the lock, the prefix is made once and waited for, then marked ready.
  static void PreparePrefix(const std::string& wine) {
    const std::string ready = std::string(HB_WINE_PREFIX) + "/hb-prefix-ready";
    if (access(ready.c_str(), F_OK) == 0) {
      return;
    }
    const std::string server = std::filesystem::path(HB_WINESERVER).empty()
                                   ? std::string("wineserver")
                                   : std::string(HB_WINESERVER);
    const std::string init =
        ShellQuoted(wine) + " wineboot --init >/dev/null 2>&1; " + ShellQuoted(server) + " -w";
    ASSERT_EQ(std::system(init.c_str()), 0) << init;
    const int marker = open(ready.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(marker, 0) << ready;
    close(marker);
  }

  void TearDown() override {
    if (lock_ >= 0) {
      close(lock_);
    }
  }

  // Runs the probe with `args` (Windows-1252, handed to Wine in UTF-8) and returns what it
  // printed, names in Windows-1252.
  std::string Probe(const std::vector<std::string>& args) {
    std::string command = command_;
    for (const std::string& arg : args) {
      command += " " + ShellQuoted(Utf8(arg));
    }
    command += " 2>>" + ShellQuoted(std::string(HB_WINE_PREFIX) + ".log") + " </dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    EXPECT_NE(pipe, nullptr) << command;
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
      output.append(buffer, got);
    }
    const int status = pclose(pipe.release());
    output = RemoveAll(output, "\r");  // the probe's standard output is in text mode
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << command << " failed; see " << HB_WINE_PREFIX << ".log";
    return output;
  }

  // Wine's listing of `folder` for each pattern, in its order.
  std::map<std::string, std::vector<WineEntry>> WineList(const std::string& folder,
                                                         const std::vector<std::string>& patterns) {
    std::vector<std::string> args = {"list", WindowsPath(folder)};
    args.insert(args.end(), patterns.begin(), patterns.end());
    std::map<std::string, std::vector<WineEntry>> out;
    std::istringstream lines(Probe(args));
    std::string line;
    std::string pattern;
    while (std::getline(lines, line)) {
      if (line.rfind("pattern ", 0) == 0) {
        pattern = line.substr(8);
        out[pattern];
        continue;
      }
      const std::size_t space = line.find(' ');
      out[pattern].push_back(
          {static_cast<std::uint32_t>(std::stoul(line.substr(0, space), nullptr, 16)),
           line.substr(space + 1)});
    }
    return out;
  }

  // Wine's attributes for each path, or nothing for a path Wine cannot find.
  std::vector<std::optional<std::uint32_t>> WineAttributes(const std::vector<std::string>& paths) {
    std::vector<std::string> args = {"attrs"};
    for (const std::string& path : paths) {
      args.push_back(WindowsPath(path));
    }
    std::vector<std::optional<std::uint32_t>> out;
    std::istringstream lines(Probe(args));
    std::string word;
    std::string rest;
    while (lines >> word && std::getline(lines, rest)) {
      out.push_back(word == "missing" ? std::nullopt
                                      : std::optional<std::uint32_t>(static_cast<std::uint32_t>(
                                            std::stoul(word, nullptr, 16))));
    }
    return out;
  }

  // Our listing with the attributes Wine reports (links are reparse points there, 0x400).
  std::vector<WineEntry> OurList(const std::string& folder, const std::string& pattern,
                                 ListFilter filter) {
    std::vector<WineEntry> out;
    for (const DirEntry& entry : fs->List(folder, pattern, filter)) {
      out.push_back({entry.attributes, entry.name});
    }
    return out;
  }

  // What our filter must keep of Wine's full listing.
  static std::vector<WineEntry> Filtered(const std::vector<WineEntry>& entries, ListFilter filter) {
    std::vector<WineEntry> out;
    for (const WineEntry& entry : entries) {
      const bool folder = (entry.attributes & kAttrDirectory) != 0;
      const bool hidden = (entry.attributes & kAttrHidden) != 0;
      const bool system = (entry.attributes & kAttrSystem) != 0;
      const bool keep = filter == ListFilter::kPlain        ? !folder && !hidden && !system
                        : filter == ListFilter::kWithHidden ? !folder && !system
                                                            : !hidden && !system;
      if (keep) {
        out.push_back(entry);
      }
    }
    return out;
  }

  void ExpectListingsAgree(const std::string& folder, const std::vector<std::string>& patterns) {
    const auto wine = WineList(folder, patterns);
    for (const std::string& pattern : patterns) {
      ASSERT_TRUE(wine.count(pattern)) << pattern;
      for (ListFilter filter :
           {ListFilter::kPlain, ListFilter::kWithHidden, ListFilter::kWithFolders}) {
        EXPECT_EQ(OurList(folder, pattern, filter), Filtered(wine.at(pattern), filter))
            << folder << " " << pattern << " filter " << static_cast<int>(filter);
      }
    }
  }

  test::CodePageOverride codePage{1252};
  TempDir dir;
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();

 private:
  int lock_ = -1;
  std::string command_;
};

TEST_F(WineRoundTripTest, ATreeWineWroteReadsTheSame) {
  Probe({"make", WindowsPath(dir.path())});
  // What Wine 8 reports and stores for what the probe set.
  struct Case {
    const char* path;
    std::uint32_t attributes;
    std::optional<std::string> stored;
  };
  const std::vector<Case> cases = {
      {"Aircraft/C172/Aircraft.CFG", 0x20, std::nullopt},
      {"Aircraft/C172/Hidden.txt", 0x22, "0x2"},
      {"Aircraft/C172/CreatedHidden.txt", 0x22, "0x2"},
      {"Aircraft/C172/System.gau", 0x24, "0x4"},
      {"Aircraft/C172/Both.dat", 0x26, "0x6"},
      {"Aircraft/C172/ReadOnly.cfg", 0x21, std::nullopt},
      {"Aircraft/C172/AllThree.txt", 0x27, "0x6"},
      {"Aircraft/C172/.dotfile", 0x22, std::nullopt},
      {"Aircraft/C172/.dothidden", 0x22, "0x2"},
      {"Aircraft/C172/.dotnormal", 0x22, std::nullopt},  // Wine cannot unhide a dot name
      {"Aircraft/C172/WasHidden.txt", 0x20, std::nullopt},
      {"Aircraft/C172/WasSystem.txt", 0x20, std::nullopt},
      {"Aircraft/C172/WasReadOnly.txt", 0x20, std::nullopt},
      {"Aircraft/HiddenDir", 0x12, "0x2"},
      {"Aircraft/SystemDir", 0x14, "0x4"},
      {"Aircraft/ReadOnlyDir", 0x10, std::nullopt},  // Wine sets no read-only on a folder
      {"Aircraft/.dotdir", 0x12, std::nullopt},
      {"Aircraft/Caravan_\xE9t\xE9/Texture.\xE9t\xE9/\x8A.bmp", 0x20, std::nullopt},
      {"Aircraft/Caravan_\xE9t\xE9/\x80uro.txt", 0x22, "0x2"},
      {"Aircraft/Caravan_\xE9t\xE9/\x8A.txt", 0x21, std::nullopt},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    paths.push_back(dir / c.path);
  }
  const auto wine = WineAttributes(paths);
  ASSERT_EQ(wine.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(wine[i], cases[i].attributes) << cases[i].path << " through Wine";
    EXPECT_EQ(fs->GetAttributes(paths[i]), cases[i].attributes) << cases[i].path;
    EXPECT_EQ(StoredValue(Utf8(paths[i])), cases[i].stored) << cases[i].path;
  }

  ExpectListingsAgree(dir / "Aircraft", {"*", "*.*"});
  ExpectListingsAgree(dir / "Aircraft/C172", {"*", "*.*", "*.cfg", "*.txt"});
  ExpectListingsAgree(dir / "Aircraft/Caravan_\xE9t\xE9", {"*", "*.*", "*.txt", "\xC9*", "?uro.*"});

  const std::string lowered = dir / "aircraft/c172/panel/panel.cfg";
  EXPECT_EQ(fs->LookUp(lowered, false), "PANEL.CFG");
  EXPECT_EQ(fs->ReadFile(lowered), WindowsPath(dir / "Aircraft/C172/Panel/PANEL.CFG"));
  // Wine stored the names in UTF-8; we find them in another letter case, accents included.
  EXPECT_TRUE(std::filesystem::exists(Utf8(dir / "Aircraft/Caravan_\xE9t\xE9/Texture.\xE9t\xE9")));
  const std::string shouted = dir / "AIRCRAFT/CARAVAN_\xC9T\xC9/TEXTURE.\xC9T\xC9/\x9A.BMP";
  EXPECT_EQ(fs->LookUp(shouted, false), "\x8A.bmp");
  EXPECT_EQ(fs->ReadFile(shouted),
            WindowsPath(dir / "Aircraft/Caravan_\xE9t\xE9/Texture.\xE9t\xE9/\x8A.bmp"));
}

TEST_F(WineRoundTripTest, WhatWeSetReadsBackThroughWine) {
  WriteTree(dir.path(), {{"Sim/Gauges/plain.gau", "p"},
                         {"Sim/Gauges/Hidden.gau", "h"},
                         {"Sim/Gauges/System.gau", "s"},
                         {"Sim/Gauges/Both.gau", "b"},
                         {"Sim/Gauges/ReadOnly.gau", "r"},
                         {"Sim/Gauges/All.gau", "a"},
                         {"Sim/Gauges/WasHidden.gau", "w"},
                         {"Sim/Gauges/WasAll.gau", "w"},
                         {"Sim/Gauges/.dot.gau", "d"},
                         {"Sim/Gauges/HiddenDir/", ""},
                         {"Sim/Gauges/ReadOnlyDir/", ""}});
  // Names beyond ASCII, made by the backend (so in UTF-8 on disk).
  fs->WriteFileAtomic(dir / "Sim/Gauges/\xE9t\xE9.gau", "e");
  fs->WriteFileAtomic(dir / "Sim/Gauges/\x8A.gau", "s");
  fs->CreateFolder(dir / "Sim/Gauges/\x80_dir");
  struct Case {
    const char* name;
    std::vector<std::uint32_t> steps;  // attributes set in turn; 0 sets to normal
    std::uint32_t expected;
    const char* wineName = nullptr;  // the spelling Wine is asked for, if not the lower-cased one
  };
  const std::vector<Case> cases = {
      {"plain.gau", {}, 0x20},
      {"Hidden.gau", {kAttrHidden}, 0x22},
      {"System.gau", {kAttrSystem}, 0x24},
      {"Both.gau", {kAttrHidden | kAttrSystem}, 0x26},
      {"ReadOnly.gau", {kAttrReadOnly}, 0x21},
      {"All.gau", {kAttrReadOnly | kAttrHidden | kAttrSystem}, 0x27},
      {"WasHidden.gau", {kAttrHidden, 0}, 0x20},
      {"WasAll.gau", {kAttrReadOnly | kAttrHidden | kAttrSystem, 0}, 0x20},
      {".dot.gau", {0}, 0x22},
      {"HiddenDir", {kAttrHidden}, 0x12},
      {"ReadOnlyDir", {kAttrReadOnly}, 0x10},
      {"\xE9t\xE9.gau", {kAttrHidden}, 0x22, "\xC9T\xC9.GAU"},
      {"\x8A.gau", {kAttrReadOnly}, 0x21, "\x9A.gau"},
      {"\x80_dir", {kAttrSystem}, 0x14, "\x80_DIR"},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    const std::string path = dir / (std::string("Sim/Gauges/") + c.name);
    for (std::uint32_t step : c.steps) {
      if (step == 0) {
        fs->SetAttributesNormal(path);
      } else {
        fs->SetAttributes(path, step);
      }
    }
    // Wine resolves letter case too.
    paths.push_back(dir / ("sim/gauges/" + (c.wineName ? c.wineName : ToLower(c.name))));
  }
  const auto wine = WineAttributes(paths);
  ASSERT_EQ(wine.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(wine[i], cases[i].expected) << cases[i].name << " through Wine";
    EXPECT_EQ(fs->GetAttributes(paths[i]), cases[i].expected) << cases[i].name;
  }
  ExpectListingsAgree(dir / "Sim/Gauges", {"*", "*.*", "*.gau", "\xC9*"});

  // Wine refuses to delete what we made read-only, and deletes it once we set it to normal.
  const std::string readOnly = WindowsPath(dir / "Sim/Gauges/ReadOnly.gau");
  EXPECT_EQ(Probe({"delete", readOnly}), "refused 5\n");
  fs->SetAttributesNormal(dir / "Sim/Gauges/ReadOnly.gau");
  EXPECT_EQ(Probe({"delete", readOnly}), "deleted\n");
}

TEST_F(WineRoundTripTest, AStoredReadOnlyBitIsIgnoredAsByWine) {
  // Values that Samba or an older Wine left, on files whose write bits are set: Wine 8 reads the
  // hidden and system bits only (0x21 with mode 0644 is 0x20) and deletes such a file.
  struct Case {
    const char* name;
    const char* stored;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"Samba.cfg", "0x21", 0x20},
      {"Old.cfg", "0x1", 0x20},
      {"All.cfg", "0x7", 0x26},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    const std::string path = dir / (std::string("Sim/") + c.name);
    WriteTree(dir.path(), {{std::string("Sim/") + c.name, "x"}});
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", c.stored, std::strlen(c.stored), 0), 0);
    paths.push_back(path);
  }
  const auto wine = WineAttributes(paths);
  ASSERT_EQ(wine.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(wine[i], cases[i].expected) << cases[i].name << " through Wine";
    EXPECT_EQ(fs->GetAttributes(paths[i]), cases[i].expected) << cases[i].name;
  }
  EXPECT_EQ(Probe({"delete", WindowsPath(paths[0])}), "deleted\n");
  fs->DeleteFile(paths[1]);
  EXPECT_FALSE(std::filesystem::exists(paths[1]));
}

TEST_F(WineRoundTripTest, SettingAttributesGivesThePermissionBitsWineGives) {
  // Twin entries with the same bits: Wine sets one, the backend the other.
  struct Case {
    const char* name;
    bool folder;
    mode_t mode;
    std::uint32_t set;  // 0 sets to normal
  };
  const std::vector<Case> cases = {
      {"none", false, 0000, 0},
      {"others-read", false, 0004, 0},
      {"group-others", false, 0044, 0},
      {"owner-write", false, 0200, 0},
      {"owner-read", false, 0400, 0},
      {"all-read", false, 0444, 0},
      {"hidden-ro", false, 0444, kAttrHidden},
      {"ro", false, 0666, kAttrReadOnly},
      {"dir-none", true, 0000, 0},
      {"dir-enter", true, 0100, 0},
      {"dir-ro", true, 0555, 0},
      {"dir-set-ro", true, 0755, kAttrReadOnly},
  };
  std::map<std::uint32_t, std::vector<std::string>> wineSets;
  for (const Case& c : cases) {
    for (const char* side : {"Wine/", "Ours/"}) {
      WriteTree(dir.path(), {{side + std::string(c.name) + (c.folder ? "/" : ""), "x"}});
      ASSERT_EQ(chmod((dir / (side + std::string(c.name))).c_str(), c.mode), 0) << c.name;
    }
    const std::string ours = dir / ("Ours/" + std::string(c.name));
    if (c.set == 0) {
      fs->SetAttributesNormal(ours);
    } else {
      fs->SetAttributes(ours, c.set);
    }
    wineSets[c.set == 0 ? 0x80 : c.set].push_back(
        WindowsPath(dir / ("Wine/" + std::string(c.name))));
  }
  for (const auto& [attributes, paths] : wineSets) {
    std::ostringstream hex;
    hex << std::hex << attributes;
    std::vector<std::string> args = {"set", hex.str()};
    args.insert(args.end(), paths.begin(), paths.end());
    Probe(args);
  }
  for (const Case& c : cases) {
    struct stat wine;
    struct stat ours;
    ASSERT_EQ(stat((dir / ("Wine/" + std::string(c.name))).c_str(), &wine), 0);
    ASSERT_EQ(stat((dir / ("Ours/" + std::string(c.name))).c_str(), &ours), 0);
    EXPECT_EQ(ours.st_mode & 07777, wine.st_mode & 07777) << c.name;
  }
}

TEST_F(WineRoundTripTest, PatternsMatchAsInWine) {
  // No name here has an extension longer than three letters: Windows also matches a pattern
  // against the generated 8.3 name, so "*.cfg" finds "x.cfgx" there; this program never relies
  // on that and does not reproduce it.
  WriteTree(dir.path(), {{"F/README", ""},
                         {"F/readme.txt", ""},
                         {"F/Aircraft.CFG", ""},
                         {"F/aircraft.cfg.bak", ""},
                         {"F/noext", ""},
                         {"F/a.b.c", ""},
                         {"F/ab", ""},
                         {"F/a", ""},
                         {"F/x y.cfg", ""},
                         {"F/a_b", ""},
                         {"F/Panel/", ""},
                         {Utf8("F/\xE9t\xE9.cfg"), ""},
                         {Utf8("F/\xC9"), ""},
                         {Utf8("F/\x80.txt"), ""},
                         {Utf8("F/\xFF\x9F"), ""}});
  ExpectListingsAgree(
      dir / "F", {"*", "*.*", "*.cfg", "readme.*", "?", "??", "a?", "a*b", "*.c*", "*cfg", "A*",
                  "*.bak", "PANEL", "*.txt", "\xC9*", "*\xE9*", "\x9F?"});
}

}  // namespace
}  // namespace hb

#endif  // _WIN32
