// One removal on each of many small random hangars full of sharing: shared and borrowed panels,
// texture.x folders, empty values, gauges named by several panels, letter case that differs
// between values and names on disk, nested aircraft folders. After the removal every other
// listed variant is still listed and everything it used holds the same bytes, every file that
// went is in the backup, phase 7's too, and nothing else has changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/byte_text.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"
#include "simcfg/gauge_list.h"

namespace hb::test {
namespace {

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = UpperByte(c);
  }
  return out;
}

namespace stdfs = std::filesystem;

// The model's own comparison form of a path, so a fault in the program's PathKey is not shared.
std::string ModelKey(const std::string& path) {
  std::string key;
  for (char c : path) {
    key += c == '\\' || c == '/' ? '/' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  while (key.size() > 1 && key.back() == '/') {
    key.pop_back();
  }
  return key;
}

// mt19937's output is fixed by the standard; the library's distributions are not, so a seed
// gives the same hangar everywhere only with draws made here.
class Dice {
 public:
  explicit Dice(unsigned seed) : rng_(seed) {}
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[Below(from.size())];
  }
  // The name as some installer or user might have spelled it.
  std::string Spelled(const std::string& name) {
    switch (Below(4)) {
      case 0:
        return ToUpper(name);
      case 1:
        return ToLower(name);
      case 2:
        return name.empty() ? name : ToUpper(name.substr(0, 1)) + ToLower(name.substr(1));
      default:
        return name;
    }
  }

 private:
  std::mt19937 rng_;
};

std::string FolderName(const std::string& kind, const std::string& value) {
  return value.empty() ? kind : kind + "." + value;
}

std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

struct PanelSpot {
  std::string aliasAs;  // relative to Aircraft, in Windows form
  std::size_t aircraft = 0;
  std::string ownGauge;  // a gauge file of this aircraft's maker only
};

// What MakeHangar wrote: the files, relative to Sim, and for each panel it had borrow another
// through alias=, the folder it borrows. Both folders are written from the temporary folder
// ("Sim/Aircraft/..."), and the first is kept as its ModelKey.
struct Hangar {
  TreeFiles files;
  std::map<std::string, std::string> borrows;
};

std::string FolderOf(const std::string& panelCfg) {
  return "Sim/" + panelCfg.substr(0, panelCfg.find_last_of('/'));
}

// A hangar of 2 to 6 aircraft folders with 1 to 4 variants each.
Hangar MakeHangar(Dice& dice) {
  Hangar hangar;
  TreeFiles& files = hangar.files;
  std::vector<std::string> names = {"Cub", "Beaver", "Jet", "Otter", "Pitts", "Dash7"};
  for (std::size_t i = names.size(); i > 1; --i) {
    std::swap(names[i - 1], names[dice.Below(i)]);
  }
  names.resize(2 + dice.Below(5));
  if (dice.Chance(30)) {
    // An add-on that keeps a second aircraft inside its own folder.
    names.back() = names[dice.Below(names.size() - 1)] + "/Floats";
  }
  const std::vector<std::string> gauges = {"Cessna", "NavRadio", "Radio", "King_ADF", "Clock"};
  for (const std::string& g : gauges) {
    if (dice.Chance(85)) {
      files.push_back(
          {"Gauges/" + dice.Spelled(g) + (dice.Chance(70) ? ".gau" : ".GAU"), "gauge " + g});
    }
  }
  files.push_back({"Gauges/Unused.gau", "unused"});

  std::vector<PanelSpot> panels;
  std::vector<std::size_t> panelCfg;  // index in files of each panel.cfg, written last
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string& name = names[n];
    const std::string id = ToLower(name.substr(name.find_last_of('/') + 1));
    const std::string dir = "Aircraft/" + name + "/";
    const std::vector<std::string> sims = {id, id + "_float"};
    const std::vector<std::string> models = {"", "", "2"};
    const std::vector<std::string> panelValues = {"", "ifr", "2d"};
    const std::vector<std::string> sounds = {"", "", "jet"};
    const std::vector<std::string> textures = {"", "1", "red", "blue", "x"};
    const std::vector<std::string> lists = {"", "", id + "_check"};
    const std::string ownGauge = id + "_ap";
    if (dice.Chance(85)) {
      files.push_back({"Gauges/" + dice.Spelled(ownGauge) + ".gau", "gauge " + ownGauge});
    }

    // The values the variants name, before their spelling varies, for the parts on disk.
    std::set<std::string> simUsed, checkUsed, txtUsed;
    std::set<std::pair<std::string, std::string>> foldersUsed;
    std::string cfg = "[General]\r\natc_type=" + id + "\r\n\r\n";
    std::string lastTitle;
    const std::size_t variants = 1 + dice.Below(4);
    for (std::size_t v = 0; v < variants; ++v) {
      std::string title = name + " livery " + std::to_string(v);
      if (v > 0 && dice.Chance(10)) {
        title = dice.Spelled(lastTitle);  // two sections under one title
      } else if (dice.Chance(4)) {
        title.clear();  // a section nobody lists
      }
      lastTitle = title.empty() ? lastTitle : title;
      cfg += (dice.Chance(20) ? "[FLTSIM." : "[fltsim.") + std::to_string(v) + "]\r\n";
      const auto key = [&](const std::string& k, const std::string& value) {
        if (value.empty() && dice.Chance(40)) {
          return;  // a missing key reads as empty
        }
        cfg += (dice.Chance(15) ? ToUpper(k) : k) + "=" + value + "\r\n";
      };
      key("title", title);
      const std::string sim = dice.Pick(sims);
      simUsed.insert(sim);
      key("sim", dice.Spelled(sim));
      for (const auto& [kind, pool] :
           std::vector<std::pair<std::string, std::vector<std::string>>>{{"model", models},
                                                                         {"panel", panelValues},
                                                                         {"sound", sounds},
                                                                         {"texture", textures}}) {
        const std::string value = dice.Pick(pool);
        foldersUsed.insert({kind, value});
        key(kind, dice.Spelled(value));
      }
      for (const char* k : {"checklist", "kb_checklists", "kb_reference"}) {
        const std::string value = dice.Pick(lists);
        if (!value.empty()) {
          (std::string(k) == "checklist" ? checkUsed : txtUsed).insert(value);
        }
        key(k, value);
      }
      cfg += "\r\n";
    }
    if (dice.Chance(15)) {
      // Line-feed-only files are repaired by the first inventory build.
      cfg = ReplaceAll(cfg, "\r\n", "\n");
    }
    files.push_back({dir + dice.Spelled("aircraft.cfg"), cfg});

    for (const std::string& sim : simUsed) {
      if (dice.Chance(90)) {
        files.push_back({dir + dice.Spelled(sim) + ".air", "air " + name + " " + sim});
      }
    }
    for (const std::string& c : checkUsed) {
      files.push_back({dir + dice.Spelled(c) + ".cfg", "checklist " + name});
    }
    for (const std::string& t : txtUsed) {
      files.push_back({dir + dice.Spelled(t) + ".txt", "kneeboard " + name});
    }
    for (const auto& [kind, value] : foldersUsed) {
      if (!dice.Chance(90)) {
        continue;  // a value whose folder was never installed
      }
      const std::string folder = dir + dice.Spelled(FolderName(kind, value)) + "/";
      const std::string tag = name + " " + FolderName(kind, value);
      if (kind == "panel") {
        panels.push_back({Backslashed(name) + "\\" + FolderName(kind, value), n, ownGauge});
        panelCfg.push_back(files.size());
        files.push_back({folder + "panel.cfg", ""});
        if (dice.Chance(30)) {
          files.push_back({folder + "Main.bmp", "bitmap " + tag});
        }
      } else {
        files.push_back({folder + id + "." + kind.substr(0, 3), "part " + tag});
        if (dice.Chance(25)) {
          files.push_back({folder + "Extra_" + kind + ".bin", "extra " + tag});
        }
      }
    }
    if (dice.Chance(50)) {
      files.push_back({dir + "Readme.txt", "readme " + name});
    }
    if (dice.Chance(20)) {
      // A panel that no variant names, read by the walk all the same.
      panels.push_back({Backslashed(name) + "\\panel.old", n, ownGauge});
      panelCfg.push_back(files.size());
      files.push_back({dir + "panel.old/panel.cfg", ""});
    }
  }

  // Some panels borrow one of another aircraft through alias=; the others name gauges.
  std::vector<bool> borrows(panels.size());
  for (std::size_t p = 0; p < panels.size(); ++p) {
    borrows[p] = dice.Chance(30);
  }
  for (std::size_t p = 0; p < panels.size(); ++p) {
    std::vector<std::size_t> targets;
    for (std::size_t q = 0; q < panels.size(); ++q) {
      if (!borrows[q] && panels[q].aircraft != panels[p].aircraft) {
        targets.push_back(q);
      }
    }
    std::string& text = files[panelCfg[p]].second;
    if (borrows[p] && !targets.empty()) {
      const std::size_t target = dice.Pick(targets);
      hangar.borrows[ModelKey(FolderOf(files[panelCfg[p]].first))] =
          FolderOf(files[panelCfg[target]].first);
      std::string alias = dice.Spelled(panels[target].aliasAs);
      switch (dice.Below(5)) {
        case 0:
          alias += "\\";
          break;
        case 1:
          alias = "\\" + alias;
          break;
        case 2:
          alias = "Aircraft\\" + alias;  // written from the simulator folder
          break;
        default:
          break;
      }
      text = "[fltsim]\r\nalias=" + alias + "\r\n";
      if (dice.Chance(15)) {
        text += "; gauge00=Clock!Old\r\n";
      }
      continue;
    }
    borrows[p] = false;
    text = "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nfile=main.bmp\r\n";
    const std::size_t lines = 1 + dice.Below(4);
    for (std::size_t g = 0; g < lines; ++g) {
      const std::string gauge =
          dice.Spelled(dice.Chance(40) ? panels[p].ownGauge : dice.Pick(gauges));
      text += "gauge0" + std::to_string(g) + "=" + gauge + (dice.Chance(60) ? "!Needle, " : ", ") +
              std::to_string(10 * g) + ",20\r\n";
    }
    if (dice.Chance(15)) {
      text = ReplaceAll(text, "\r\n", "\n");
    }
  }
  return hangar;
}

std::string Printable(const TreeFiles& files) {
  std::ostringstream out;
  for (const auto& [path, bytes] : files) {
    out << "  " << path << ": \"" << ReplaceAll(ReplaceAll(bytes, "\r", "\\r"), "\n", "\\n")
        << "\"\n";
  }
  return out.str();
}

// The whole temporary folder, laid out as ReadTree lays it out, and a letter-case index over it,
// so what a variant uses is found without the code under test and without reading the disk again.
struct Snapshot {
  std::string root;
  Tree tree;                                   // relative path, "/"; folders end in "/"
  std::map<std::string, std::string> spelled;  // lower-cased path, no trailing "/" -> as stored

  explicit Snapshot(const std::string& top) : root(top) {
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec);
         it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) {
        // A failed step leaves the iterator where it was: going on would never end.
        throw std::runtime_error("cannot list " + it->path().string() + ": " + ec.message());
      }
      const std::string path = Relative(it->path().string());
      const bool folder = it->is_directory(ec);
      tree[folder ? path + "/" : path] = folder ? "" : ReadBytes(it->path().string());
      spelled[ToLower(path)] = path;
    }
  }

  // Path below the root written with "/"; the program's paths all start with the root.
  std::string Relative(const std::string& path) const {
    std::string rel = path.substr(std::min(path.size(), root.size() + 1));
    for (char& c : rel) {
      if (c == kSep) {
        c = '/';
      }
    }
    return rel;
  }

  // The path as stored, looked up ignoring letter case; empty when nothing is there.
  std::string Find(const std::string& path) const {
    if (path.compare(0, root.size(), root) != 0) {
      return {};
    }
    const auto it = spelled.find(ToLower(Relative(path)));
    return it == spelled.end() ? std::string() : it->second;
  }
  bool IsFile(const std::string& rel) const { return !rel.empty() && tree.count(rel) != 0; }
  bool IsFolder(const std::string& rel) const { return !rel.empty() && tree.count(rel + "/"); }
};

// Every file a listed variant uses, by the inventory's tables, with its bytes: its flight
// model and checklists, its model, sound and texture folders, its panel folder and the panel
// that one borrows, and the gauge files the panel in use names.
Tree Uses(const Snapshot& disk, const Hangar& hangar, const ProgramFolders& folders,
          const Inventory& inventory, const AircraftEntry& a) {
  Tree uses;
  const auto file = [&](const std::string& path) {
    if (const std::string rel = disk.Find(path); disk.IsFile(rel)) {
      uses[rel] = disk.tree.at(rel);
    }
  };
  const auto folder = [&](const std::string& path) {
    if (const std::string rel = disk.Find(path); disk.IsFolder(rel)) {
      for (auto it = disk.tree.lower_bound(rel + "/");
           it != disk.tree.end() && it->first.compare(0, rel.size() + 1, rel + "/") == 0; ++it) {
        if (it->first.back() != '/') {
          uses.insert(*it);
        }
      }
    }
  };
  const std::pair<const std::string*, const char*> partFiles[] = {{&a.Sim, ".air"},
                                                                  {&a.Checklist, ".cfg"},
                                                                  {&a.KbChecklists, ".txt"},
                                                                  {&a.KbReference, ".txt"}};
  for (const auto& [value, extension] : partFiles) {
    if (!value->empty()) {
      file(JoinPath(a.Folder, *value + extension));
    }
  }
  folder(JoinPath(a.Folder, FolderName("model", a.Model)));
  folder(JoinPath(a.Folder, FolderName("sound", a.Sound)));
  folder(JoinPath(a.Folder, FolderName("texture", a.Texture)));

  const auto panelRow = [&](const std::string& path) -> const PanelEntry* {
    const PanelEntry* found = nullptr;
    for (const PanelEntry& panel : inventory.PanelTable()) {
      if (ModelKey(panel.PanelFolder) == ModelKey(path)) {
        found = &panel;
      }
    }
    return found;
  };
  const PanelEntry* panel = panelRow(JoinPath(a.Folder, FolderName("panel", a.Panel)));
  for (int hop = 0; panel != nullptr && hop < 4; ++hop) {
    folder(panel->PanelFolder);
    if (!panel->UsesAlias) {
      for (const std::string& entry : SplitLines(panel->GaugeList)) {
        if (entry.empty() || entry == kGaugeListEnd) {
          continue;
        }
        file(JoinPath(folders.GaugesFolder, entry.substr(0, entry.size() - 1) + ".gau"));
      }
      break;
    }
    // The panel in use is the one the generator had this one borrow.
    const auto borrowed = hangar.borrows.find(ModelKey(disk.Relative(panel->PanelFolder)));
    panel = borrowed == hangar.borrows.end()
                ? nullptr
                : panelRow(JoinPath(disk.root, Native(borrowed->second)));
  }
  return uses;
}

// What identifies a variant across the rewrite of its aircraft.cfg (the header's number may
// change, nothing else), readable in a report.
std::string Identity(const Snapshot& disk, const AircraftEntry& a) {
  return "\"" + a.Title + "\" in " + ToLower(disk.Relative(a.Folder)) + " (" + a.Sim + "|" +
         a.Model + "|" + a.Panel + "|" + a.Sound + "|" + a.Texture + "|" + a.Checklist + "|" +
         a.KbChecklists + "|" + a.KbReference + ")";
}

// Runs one seed; returns what went wrong, empty when the removal kept its promises.
std::vector<std::string> RunSeed(unsigned seed, Hangar& hangar) {
  Dice dice(seed);
  hangar = MakeHangar(dice);
  RemovalFixture f;
  f.Write(hangar.files);
  WriteTree(f.tmp.path(), {{"App/hbroom_set.cfg", "sim\r\n3"},
                           {"Outside/Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"},
                           {"Outside/Gauges/Cessna.gau", "elsewhere"}});
  f.Build();
  const std::string root = f.tmp.path();
  if (f.frontend.list.empty()) {
    return {"the hangar lists no variant"};
  }
  // A folder first, then one of its lines, so lone variants (whose folder goes) come up often.
  std::vector<std::string> folders;
  for (const std::size_t row : f.inventory.ListRows()) {
    const std::string key = ModelKey(f.inventory.AircraftTable()[row].Folder);
    if (std::find(folders.begin(), folders.end(), key) == folders.end()) {
      folders.push_back(key);
    }
  }
  const std::string chosen = dice.Pick(folders);
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < f.inventory.ListRows().size(); ++i) {
    if (ModelKey(f.inventory.AircraftTable()[f.inventory.ListRows()[i]].Folder) == chosen) {
      lines.push_back(i);
    }
  }
  const std::size_t line = dice.Pick(lines);
  const bool gaugesToo = dice.Chance(50);
  f.frontend.selected = static_cast<int>(line);

  const Inventory before = f.inventory;
  const Snapshot diskBefore(root);
  const Tree& treeBefore = diskBefore.tree;
  std::vector<std::pair<std::string, Tree>> others;
  for (std::size_t i = 0; i < before.ListRows().size(); ++i) {
    if (i != line) {
      const AircraftEntry& a = before.AircraftTable()[before.ListRows()[i]];
      others.push_back({Identity(diskBefore, a), Uses(diskBefore, hangar, f.folders, before, a)});
    }
  }
  const RemovalPlan plan = PlanRemoval(*f.native, f.folders, before, line);
  const RemovalOutcome outcome = plan.askGauges ? f.Remove({true, gaugesToo}) : f.Remove({true});
  const Snapshot diskAfter(root);
  const Tree& treeAfter = diskAfter.tree;
  std::vector<std::string> problems;
  if (outcome != RemovalOutcome::kCompleted) {
    problems.push_back("the removal did not complete");
  }

  // 1. Every other variant is listed again and what it uses is where it was, byte for byte.
  std::multimap<std::string, const AircraftEntry*> listedAfter;
  for (const std::size_t row : f.inventory.ListRows()) {
    const AircraftEntry& a = f.inventory.AircraftTable()[row];
    listedAfter.emplace(Identity(diskAfter, a), &a);
  }
  for (const auto& [identity, uses] : others) {
    const auto it = listedAfter.find(identity);
    if (it == listedAfter.end()) {
      problems.push_back("no longer listed: " + identity);
      continue;
    }
    for (const auto& [path, bytes] : uses) {
      const auto now = treeAfter.find(path);
      if (now == treeAfter.end() || now->second != bytes) {
        problems.push_back(identity + " lost " + path);
      }
    }
    if (Uses(diskAfter, hangar, f.folders, f.inventory, *it->second) != uses) {
      problems.push_back(identity + " now uses other files than before");
    }
    listedAfter.erase(it);
  }

  // 2. A file that went is in the backup where the plan said, phase 7's too.
  std::map<std::string, std::string> backupOf;  // relative source -> relative backup
  const auto planned = [&](const PlannedFile& file) {
    backupOf[diskBefore.Relative(file.source)] = diskBefore.Relative(file.backup);
  };
  planned(plan.cfgFile);
  for (const PlannedPart& part : plan.parts) {
    if (part.remove) {
      for (const PlannedFile& file : part.files) {
        planned(file);
      }
    }
  }
  for (const PlannedGauge& gauge : plan.gauges) {
    if (gauge.remove && gaugesToo) {
      planned(gauge.file);
    }
  }
  if (plan.removeFolder) {
    for (const PlannedFile& file : plan.leftoverFiles) {
      planned(file);
    }
  }
  for (const auto& [path, bytes] : FilesOf(treeBefore)) {
    const auto now = treeAfter.find(path);
    if (now != treeAfter.end() && now->second == bytes) {
      continue;
    }
    const bool gone = now == treeAfter.end();
    if (path.rfind("Sim/", 0) != 0) {
      continue;  // the working folders may change; the rest is checked below
    }
    const auto backup = backupOf.find(path);
    if (backup != backupOf.end()) {
      const auto copy = treeAfter.find(backup->second);
      if (copy == treeAfter.end() || copy->second != bytes) {
        problems.push_back(
            (gone ? "gone without its backup copy: " : "changed without its copy: ") + path);
      }
      if (!gone && path != diskBefore.Relative(plan.cfgFile.source)) {
        problems.push_back("changed: " + path);
      }
    } else {
      problems.push_back((gone ? "gone without a planned copy: " : "changed: ") + path);
    }
  }
  for (const auto& [path, bytes] : treeAfter) {
    if (path.rfind("Sim/", 0) == 0 && path.back() != '/' && treeBefore.count(path) == 0) {
      problems.push_back("appeared: " + path);
    }
  }

  // 3. Outside the simulator folder only the working folders change.
  const auto outside = [](const Tree& tree) {
    Tree out;
    for (const auto& [path, bytes] : tree) {
      if (path.rfind("Sim/", 0) != 0 && path.rfind("App/Temp_Path/", 0) != 0 &&
          path.rfind("App/Unused Gauges/", 0) != 0) {
        out.emplace(path, bytes);
      }
    }
    return out;
  };
  if (outside(treeBefore) != outside(treeAfter)) {
    problems.push_back("something outside the simulator and the working folders changed");
  }
  if (!problems.empty()) {
    std::ostringstream head;
    head << "removed list line " << line << " of " << f.frontend.list.size() << " ("
         << plan.selectedAircraft.Title << " in "
         << diskBefore.Relative(plan.selectedAircraft.Folder) << "), gauges "
         << (plan.askGauges ? (gaugesToo ? "Yes" : "No") : "not asked");
    problems.insert(problems.begin(), head.str());
  }
  return problems;
}

TEST(RemovalPropertyTest, RandomHangarsKeepEveryOtherVariantAndBackUpWhatGoes) {
  constexpr unsigned kSeeds = 200;
  std::vector<std::vector<std::string>> problems(kSeeds);
  std::vector<Hangar> hangars(kSeeds);
  // The seeds share nothing and spend their time waiting on the disk, so they run side by
  // side; each one's outcome depends on its seed alone.
  std::atomic<unsigned> next{0};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++w) {
    workers.emplace_back([&] {
      for (unsigned i = next++; i < kSeeds; i = next++) {
        try {
          problems[i] = RunSeed(i + 1, hangars[i]);
        } catch (const std::exception& e) {
          problems[i] = {std::string("threw: ") + e.what()};
        }
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  int reported = 0;
  for (unsigned i = 0; i < kSeeds; ++i) {
    if (problems[i].empty()) {
      continue;
    }
    std::ostringstream out;
    out << "seed " << i + 1 << ":\n";
    for (const std::string& p : problems[i]) {
      out << "  " << p << "\n";
    }
    if (reported++ < 3) {
      out << "hangar (relative to Sim):\n" << Printable(hangars[i].files);
    }
    ADD_FAILURE() << out.str();
  }
}

}  // namespace
}  // namespace hb::test
