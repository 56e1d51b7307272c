// CheckHangar: the part folders of each variant, the panels' aliases and gauges, the titles, and
// the folders of the Aircraft folder, each asked of one listing per folder.
#include "check/hangar_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "app/working_folders.h"
#include "inventory/alias_lenders.h"
#include "inventory/cfg_readers.h"
#include "inventory/gauge_use_index.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/path_key.h"
#include "simcfg/joined_text_file.h"

namespace hb {

namespace {

using NameSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;

// What one listing of a folder says the check needs: its folder names, and the base names of
// its gauge files.
struct FolderNames {
  bool read = false;
  NameSet folders;
  NameSet files;
  NameSet gauges;
};

bool HasSeparator(std::string_view text) {
  return text.find_first_of("\\/") != std::string_view::npos;
}

std::string SectionHeader(const AircraftEntry& row) {
  return TrimSpaces(row.SectionText.substr(0, row.SectionText.find_first_of("\r\n")));
}

std::string VariantWhere(const AircraftEntry& row) {
  return JoinPath(row.Folder, "aircraft.cfg") + ", " + SectionHeader(row);
}

// The gauge names of a panel's gauge list (ExtractGaugeNames): each element without its closing
// "!" or ",". A name with a path keeps its last component, which is all the sweep matches too.
std::vector<std::string> GaugeNames(const std::string& gaugeList) {
  std::vector<std::string> names;
  for (const std::string& element : SplitLines(gaugeList)) {
    if (element.empty() || (element.back() != '!' && element.back() != ',')) {
      continue;
    }
    std::string name = TrimBlanks(std::string_view(element).substr(0, element.size() - 1));
    const std::size_t sep = name.find_last_of("\\/");
    if (sep != std::string::npos) {
      name = TrimBlanks(std::string_view(name).substr(sep + 1));
    }
    if (!name.empty()) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

class HangarCheck {
 public:
  HangarCheck(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory)
      : fs_(fs), folders_(folders), inventory_(inventory) {}

  std::vector<Finding> Run() {
    for (const UnreadEntry& entry : inventory_.Unreadable()) {
      CannotRead(entry.path, entry.reason);
    }
    CheckPartFolders();
    CheckTitles();
    CheckTextureFolders();
    CheckPanels();
    CheckAircraftFolders();
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
      return a.row.value_or(SIZE_MAX) < b.row.value_or(SIZE_MAX);
    });
    return std::move(findings_);
  }

 private:
  void Add(FindingKind kind, std::optional<std::size_t> row, std::string text) {
    findings_.push_back({kind, row, std::move(text)});
  }

  void CannotRead(const std::string& path, const std::string& reason) {
    Add(FindingKind::kUnreadable, std::nullopt, "cannot be read: " + path + ": " + reason);
  }
  void CannotRead(const std::string& path, const FileSystemError& error) {
    CannotRead(path, error.reason());
  }

  // The folder's listing, asked once; one that fails is a finding, and reads as not read.
  const FolderNames& Names(const std::string& folder) {
    const PathKey key(folder);
    const auto found = listings_.find(key);
    if (found != listings_.end()) {
      return found->second;
    }
    FolderNames& names = listings_[key];
    try {
      for (const DirEntry& entry : fs_.List(folder, "*.*", ListFilter::kEverything)) {
        if (entry.attributes & kAttrDirectory) {
          names.folders.insert(entry.name);
          continue;
        }
        names.files.insert(entry.name);
        std::string base;
        if (GaugeCandidateBase(entry.name, base)) {
          names.gauges.insert(base);
        }
      }
      names.read = true;
    } catch (const FileSystemError& error) {
      CannotRead(folder, error);
    }
    return names;
  }

  // Whether `folder` holds the folder `name`; nothing when that cannot be told.
  std::optional<bool> HoldsFolder(const std::string& folder, const std::string& name) {
    if (HasSeparator(name)) {
      // A value with a path in it names a folder further down: asked on its own.
      const std::string path = JoinPath(folder, name);
      try {
        return fs_.Exists(path);
      } catch (const FileSystemError& error) {
        CannotRead(path, error);
        return std::nullopt;
      }
    }
    const FolderNames& names = Names(folder);
    if (!names.read) {
      return std::nullopt;
    }
    return names.folders.count(name) != 0;
  }

  void CheckPartFolders() {
    const std::vector<AircraftEntry>& rows = inventory_.AircraftTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const AircraftEntry& row = rows[i];
      for (const PartKind kind :
           {PartKind::kModel, PartKind::kTexture, PartKind::kPanel, PartKind::kSound}) {
        const PartRow& part = PartOf(kind);
        const std::string& value = row.*part.value;
        if (value.empty() && (kind == PartKind::kPanel || kind == PartKind::kSound)) {
          continue;
        }
        const std::string name = PartEntryName(part, value);
        if (HoldsFolder(row.Folder, name) == false) {
          Add(FindingKind::kMissingFolder, i,
              std::string(part.name) + "=" + value +
                  " names a missing folder: " + JoinPath(row.Folder, name));
        }
      }
    }
  }

  void CheckTitles() {
    const std::vector<AircraftEntry>& rows = inventory_.AircraftTable();
    std::map<std::string, std::vector<std::size_t>> byTitle;
    for (const std::size_t row : inventory_.ListRows()) {
      byTitle[ToLower(rows[row].Title)].push_back(row);
    }
    for (const auto& [title, same] : byTitle) {
      if (same.size() < 2) {
        continue;
      }
      for (const std::size_t row : same) {
        std::string others;
        for (const std::size_t other : same) {
          if (other != row) {
            others += (others.empty() ? "" : "; ") + VariantWhere(rows[other]);
          }
        }
        Add(FindingKind::kSameTitle, row,
            "the simulator shows only one of the variants titled so; the other: " + others);
      }
    }
  }

  // The plain texture folder is not counted: a model falls back on it from every texture.*.
  void CheckTextureFolders() {
    const std::vector<AircraftEntry>& rows = inventory_.AircraftTable();
    std::map<PathKey, std::pair<std::string, NameSet>> named;  // folder: its spelling, names
    for (const AircraftEntry& row : rows) {
      auto& [folder, names] = named[PathKey(row.Folder)];
      folder = row.Folder;
      names.insert(PartEntryName(PartOf(PartKind::kTexture), row.Texture));
    }
    for (const auto& [key, folderAndNames] : named) {
      const auto& [folder, names] = folderAndNames;
      const FolderNames& listed = Names(folder);
      std::vector<std::string> unused;
      for (const std::string& name : listed.folders) {
        if (name.size() > 8 && EqualsNoCase(name.substr(0, 8), "texture.") &&
            names.count(name) == 0) {
          unused.push_back(name);
        }
      }
      std::sort(unused.begin(), unused.end());
      for (const std::string& name : unused) {
        Add(FindingKind::kUnusedTexture, std::nullopt,
            "no variant names this texture folder: " + JoinPath(folder, name));
      }
    }
  }

  // The variants a panel folder serves: those naming it, and those whose panel borrows it,
  // through any chain of alias= lines.
  std::vector<std::size_t> VariantsServedBy(const PathKey& panel) {
    if (variantsByPanel_.empty()) {
      const std::vector<AircraftEntry>& rows = inventory_.AircraftTable();
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string folder =
            JoinPath(rows[i].Folder, PartEntryName(PartOf(PartKind::kPanel), rows[i].Panel));
        variantsByPanel_[PathKey(folder)].push_back(i);
      }
      for (const Borrowing& borrowing : inventory_.PanelBorrowings()) {
        borrowers_[PathKey(borrowing.folder)].push_back(PathKey(borrowing.borrower));
      }
    }
    std::set<std::size_t> served;
    std::set<PathKey> seen;
    std::vector<PathKey> next = {panel};
    while (!next.empty()) {
      const PathKey folder = next.back();
      next.pop_back();
      if (!seen.insert(folder).second) {
        continue;
      }
      if (const auto rows = variantsByPanel_.find(folder); rows != variantsByPanel_.end()) {
        served.insert(rows->second.begin(), rows->second.end());
      }
      if (const auto borrowers = borrowers_.find(folder); borrowers != borrowers_.end()) {
        next.insert(next.end(), borrowers->second.begin(), borrowers->second.end());
      }
    }
    return {served.begin(), served.end()};
  }

  // A finding of a panel goes to every variant it serves, or stands on its own when none.
  void AddForPanel(FindingKind kind, const std::string& panelFolder, const std::string& text) {
    const std::vector<std::size_t> rows = VariantsServedBy(PathKey(panelFolder));
    if (rows.empty()) {
      Add(kind, std::nullopt, text);
    }
    for (const std::size_t row : rows) {
      Add(kind, row, text);
    }
  }

  void CheckPanels() {
    std::set<PathKey> borrowers;
    for (const Borrowing& borrowing : inventory_.PanelBorrowings()) {
      borrowers.insert(PathKey(borrowing.borrower));
    }
    const FolderNames* gauges = nullptr;
    if (!folders_.GaugesFolder.empty()) {
      gauges = &Names(folders_.GaugesFolder);
    }
    for (const PanelEntry& panel : inventory_.PanelTable()) {
      const std::string file = JoinPath(panel.PanelFolder, "panel.cfg");
      if (panel.UsesAlias && borrowers.count(PathKey(panel.PanelFolder)) == 0) {
        CheckAlias(panel, file);
      }
      // Without the Gauges listing no gauge can be said to be missing.
      if (gauges == nullptr || !gauges->read) {
        continue;
      }
      for (const std::string& gauge : GaugeNames(panel.GaugeList)) {
        if (gauges->gauges.count(gauge) != 0 || gauges->folders.count(gauge) != 0) {
          continue;
        }
        const FolderNames& own = Names(panel.PanelFolder);
        if (!own.read || own.gauges.count(gauge) != 0 || own.folders.count(gauge) != 0) {
          continue;
        }
        AddForPanel(FindingKind::kMissingGauge, panel.PanelFolder,
                    "the panel names the gauge " + gauge + ", which Gauges lacks: " + file);
      }
    }
  }

  // The build found no lender for this panel's alias, or it has an alias key with no value
  // (which borrows nothing): its text tells which, and the lenders are looked for again the way
  // the build looks for them.
  void CheckAlias(const PanelEntry& panel, const std::string& file) {
    std::string alias;
    try {
      alias = ParsePanelText(ReadJoinedText(fs_, file)).alias;
    } catch (const FileSystemError& error) {
      CannotRead(file, error);
      return;
    }
    if (alias.empty()) {
      return;
    }
    bool lends = false;
    ForEachLender(fs_, folders_, alias, "panel.cfg", nullptr, [&lends](const Lender&) {
      lends = true;
      return true;
    });
    if (!lends) {
      AddForPanel(FindingKind::kAliasNowhere, panel.PanelFolder,
                  "the panel's alias=" + alias + " leads to no panel.cfg: " + file);
    }
  }

  void CheckAircraftFolders() {
    if (folders_.AircraftFolder.empty()) {
      return;
    }
    // The folders of Aircraft that hold an aircraft.cfg, at any depth, or something not read,
    // by their names as PathKey spells them.
    const PathKey aircraft(folders_.AircraftFolder);
    std::set<std::string> holders;
    const auto hold = [&aircraft, &holders](const std::string& path) {
      const std::string below = PathKey(path).RelativeTo(aircraft);
      holders.insert(below.substr(0, below.find(kSep)));
    };
    for (const AircraftEntry& row : inventory_.AircraftTable()) {
      hold(row.Folder);
    }
    for (const UnreadEntry& entry : inventory_.Unreadable()) {
      hold(entry.path);
    }
    const std::set<PathKey> working = {
        PathKey(JoinPath(folders_.AppFolder, kTempFolderName)),
        PathKey(JoinPath(folders_.AppFolder, kUnusedGaugesFolderName))};
    std::vector<DirEntry> entries;
    try {
      entries = fs_.List(folders_.AircraftFolder, "*.*", ListFilter::kWalk);
    } catch (const FileSystemError& error) {
      CannotRead(folders_.AircraftFolder, error);
      return;
    }
    for (const DirEntry& entry : entries) {
      if (!(entry.attributes & kAttrDirectory) || entry.name == "." || entry.name == "..") {
        continue;
      }
      const std::string folder = JoinPath(folders_.AircraftFolder, entry.name);
      const PathKey key(folder);
      if (working.count(key) != 0 || holders.count(key.RelativeTo(aircraft)) != 0) {
        continue;
      }
      // An aircraft.cfg with no aircraft section in it gives no row, and is no missing file.
      const FolderNames& names = Names(folder);
      if (names.read && names.files.count("aircraft.cfg") == 0) {
        Add(FindingKind::kNoAircraftCfg, std::nullopt, "the folder has no aircraft.cfg: " + folder);
      }
    }
  }

  FileSystem& fs_;
  const ProgramFolders& folders_;
  const Inventory& inventory_;
  std::vector<Finding> findings_;
  std::map<PathKey, FolderNames> listings_;
  std::map<PathKey, std::vector<std::size_t>> variantsByPanel_;
  std::map<PathKey, std::vector<PathKey>> borrowers_;  // lender: the panels borrowing it
};

}  // namespace

std::vector<Finding> CheckHangar(FileSystem& fs, const ProgramFolders& folders,
                                 const Inventory& inventory) {
  return HangarCheck(fs, folders, inventory).Run();
}

}  // namespace hb
