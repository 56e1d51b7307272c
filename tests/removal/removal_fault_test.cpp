// Every file operation of a removal, of every kind, made to fail in turn, with the backups made
// by moving the files (Temp_Path on their volume) and by copying them (on another): after each
// run no file is gone without its backup copy, aircraft.cfg holds its old or its new text in
// full, nothing of any other variant has changed, and every variant still listed has every file
// it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "app/quiet_frontend.h"
#include "inventory/build_inventory.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "removal_fixture.h"
#include "support/failing_file_system.h"

namespace hb::test {
namespace {

const std::string kDuoCfg =
    "[fltsim.0]\r\ntitle=Duo A\r\nsim=duo_a\r\nmodel=\r\npanel=a\r\nsound=\r\ntexture=a\r\n"
    "checklist=duo_a\r\n\r\n"
    "[fltsim.1]\r\ntitle=Duo B\r\nsim=duo_b\r\nmodel=\r\npanel=b\r\nsound=\r\ntexture=b\r\n";
const std::string kDuoCfgAfter =
    "[fltsim.0]\r\ntitle=Duo B\r\nsim=duo_b\r\nmodel=\r\npanel=b\r\nsound=\r\ntexture=b";

const TreeFiles kDuo = {
    {"Aircraft/Duo/aircraft.cfg", kDuoCfg},
    {"Aircraft/Duo/duo_a.air", "air a"},
    {"Aircraft/Duo/duo_b.air", "air b"},
    {"Aircraft/Duo/duo_a.cfg", "check a"},
    {"Aircraft/Duo/model/duo.mdl", "mdl"},
    // \xC9clair names, in Windows-1252, the gauge whose name the disk holds in Latin-1.
    {"Aircraft/Duo/panel.a/panel.cfg",
     "gauge00=duo_a!x\r\ngauge01=common!y\r\ngauge02=\xC9"
     "clair!z\r\n"},
    {"Aircraft/Duo/panel.b/panel.cfg", "gauge00=common!z\r\n"},
    {"Aircraft/Duo/sound/s.wav", "wav"},
    {"Aircraft/Duo/texture.a/1.bmp", "a1"},
    {"Aircraft/Duo/texture.a/2.bmp", "a2"},
    {"Aircraft/Duo/texture.b/b.bmp", "b"},
    {"Gauges/duo_a.gau", "gauge a"},
    {"Gauges/common.gau", "common"},
};

// Names that are not UTF-8 on disk, which only a POSIX folder holds: each keeps its bytes in its
// backup copy, and the unused gauge in Unused Gauges.
#ifdef _WIN32
const TreeFiles kNotUtf8 = {};
#else
const TreeFiles kNotUtf8 = {
    {"Aircraft/Duo/texture.a/\xC9t\xE9.bmp", "a3"},
    {"Gauges/\xC9"
     "clair.gau",
     "gauge \xE9"},
    {"Gauges/\xC9"
     "cran.gau",
     "unused"},
};
#endif

TreeFiles DuoWithNamesNotUtf8() {
  TreeFiles tree = kDuo;
  tree.insert(tree.end(), kNotUtf8.begin(), kNotUtf8.end());
  return tree;
}

const TreeFiles kDuoWithNamesNotUtf8 = DuoWithNamesNotUtf8();

struct Scenario {
  const char* title;
  std::set<std::string> mayGo;  // files of the selected variant and its folder, relative to Sim
  std::string cfg;              // the selected folder's aircraft.cfg
  std::string cfgOld, cfgNew;   // its two allowed states; cfgNew empty: deleted
};

std::string BaseName(const std::string& path) {
  return ToLower(path.substr(path.find_last_of('/') + 1));
}

void ExpectNothingLost(const Scenario& s, const Tree& before, const Tree& after,
                       const Tree& backup) {
  std::multimap<std::string, std::string> copies;  // base name -> bytes
  for (const auto& [path, bytes] : backup) {
    copies.emplace(BaseName(path), bytes);
  }
  for (const auto& [path, bytes] : before) {
    const auto now = after.find(path);
    if (path == s.cfg) {
      if (now != after.end()) {
        EXPECT_TRUE(now->second == s.cfgOld || (!s.cfgNew.empty() && now->second == s.cfgNew))
            << "aircraft.cfg holds " << now->second;
        continue;
      }
      EXPECT_TRUE(s.cfgNew.empty()) << "aircraft.cfg is missing";
    } else if (s.mayGo.count(path) == 0) {
      EXPECT_TRUE(now != after.end() && now->second == bytes) << path << " changed";
      continue;
    }
    if (now != after.end()) {
      continue;
    }
    bool copied = false;
    const auto range = copies.equal_range(BaseName(path));
    for (auto it = range.first; it != range.second; ++it) {
      copied = copied || it->second == bytes;
    }
    EXPECT_TRUE(copied) << path << " is gone without its backup copy";
  }
}

// The variants a list built now shows, each checked against `before`: every file its values name
// (a part file, or the files of a part folder) that was there is there still, byte for byte.
void ExpectListedVariantsWhole(RemovalFixture& f, const Tree& before) {
  Inventory inventory;
  QuietFrontend quiet;
  BuildInventory(*f.native, f.folders, inventory, quiet);
  const Tree now = f.SimFiles();
  for (const std::size_t row : inventory.ListRows()) {
    const AircraftEntry& a = inventory.AircraftTable()[row];
    std::string folder = a.Folder.substr(f.folders.SimFolder.size() + 1);
    for (char& c : folder) {
      c = c == kSep ? '/' : c;
    }
    for (const PartRow& part : kNamedParts) {
      const std::string& value = a.*part.value;
      if (!part.IsFolder() && value.empty()) {
        continue;
      }
      const std::string entry = ToLower(folder + "/" + PartEntryName(part, value));
      for (const auto& [path, bytes] : before) {
        const std::string key = ToLower(path);
        if (key == entry || key.rfind(entry + "/", 0) == 0) {
          const auto it = now.find(path);
          EXPECT_TRUE(it != now.end() && it->second == bytes)
              << "\"" << a.Title << "\" is listed but " << path << " is gone or changed";
        }
      }
    }
  }
}

const char* const kOpNames[kFsOpCount] = {
    "CurrentDirectory", "List",     "LookUp",          "Exists",           "GetAttributes",
    "SetAttributes",    "IsLink",   "Identity",        "CreateFolder",     "CreateFolders",
    "RemoveFolder",     "CopyFile", "DeleteFile",      "MoveFile",         "SameVolume",
    "GetFileStatus",    "ReadFile", "WriteFileAtomic", "WriteReplacement", "CommitReplacement",
    "CanOpenForReading"};

struct FaultScenario {
  Scenario scenario;
  const TreeFiles* tree;
};

const std::vector<FaultScenario>& FaultScenarios() {
  static const std::vector<FaultScenario> scenarios = {
      {{"Duo A",
        {"Aircraft/Duo/duo_a.air", "Aircraft/Duo/duo_a.cfg", "Aircraft/Duo/panel.a/panel.cfg",
         "Aircraft/Duo/texture.a/1.bmp", "Aircraft/Duo/texture.a/2.bmp",
         "Aircraft/Duo/texture.a/\xC9t\xE9.bmp", "Gauges/duo_a.gau",
         "Gauges/\xC9"
         "clair.gau",
         "Gauges/\xC9"
         "cran.gau"},
        "Aircraft/Duo/aircraft.cfg",
        kDuoCfg,
        kDuoCfgAfter},
       &kDuoWithNamesNotUtf8},
      {{"Jet",
        {"Aircraft/Jet/jet.air", "Aircraft/Jet/jet_check.cfg", "Aircraft/Jet/jet_kbc.txt",
         "Aircraft/Jet/jet_kbr.txt", "Aircraft/Jet/MODEL/jet.mdl", "Aircraft/Jet/panel/panel.cfg",
         "Aircraft/Jet/sound/jet.wav", "Aircraft/Jet/texture/jet.bmp", "Gauges/jet_gauges.gau",
         "Aircraft/Jet/readme.txt"},
        "Aircraft/Jet/aircraft.cfg",
        kJet[0].second,
        ""},
       &kJet},
  };
  return scenarios;
}

// One test per way of backing up, scenario and kind of operation, so that they can run side by
// side: under Wine the whole set takes minutes.
using FaultCase = std::tuple<bool, std::size_t, std::size_t>;  // other volume, scenario, kind

class RemovalFaultTest : public ::testing::TestWithParam<FaultCase> {};

std::string FaultCaseName(const ::testing::TestParamInfo<FaultCase>& info) {
  const auto& [otherVolume, scenario, kind] = info.param;
  std::string title = FaultScenarios()[scenario].scenario.title;
  title.erase(std::remove(title.begin(), title.end(), ' '), title.end());
  return std::string(otherVolume ? "Copied" : "Moved") + "_" + title + "_" + kOpNames[kind];
}

INSTANTIATE_TEST_SUITE_P(
    , RemovalFaultTest,
    ::testing::Combine(::testing::Bool(), ::testing::Range<std::size_t>(0, FaultScenarios().size()),
                       ::testing::Range<std::size_t>(0, kFsOpCount)),
    FaultCaseName);

TEST_P(RemovalFaultTest, EveryFailingOperationLosesNothing) {
  const auto& [otherVolume, index, k] = GetParam();
  const FaultScenario& fault = FaultScenarios()[index];
  const Scenario& scenario = fault.scenario;
  const FsOp kind = static_cast<FsOp>(k);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(std::string(scenario.title) +
                 (otherVolume ? ", backups copied" : ", backups moved") + ", failing call " +
                 std::to_string(n) + " of " + kOpNames[k]);
    RemovalFixture f;
    f.Write(kCub);  // another aircraft, which must come through untouched
    f.Write(*fault.tree);
    f.Build();
    const Tree before = f.SimFiles();
    f.Select(scenario.title);
    FailingFileSystem fs(*f.native);
    if (otherVolume) {
      fs.AnswerSameVolume(false);
    }
    fs.FailNth(kind, n);
    f.Remove(fs, {true, true});
    // A gauge question not asked leaves the second Yes to the sweep question.
    Tree copies = f.BackupFiles();
    for (const auto& [path, bytes] : FilesOf(ReadTree(f.tmp / "App/Unused Gauges"))) {
      copies.emplace("unused/" + path, bytes);
    }
    ExpectNothingLost(scenario, before, f.SimFiles(), copies);
    ExpectListedVariantsWhole(f, before);
    if (fs.Failures().empty()) {
      break;
    }
  }
}

}  // namespace
}  // namespace hb::test
