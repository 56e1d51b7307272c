// PlanRemoval: the selection of the variant and its panel, the sharing analysis, and the list
// of what each step will back up, delete, rewrite or keep.
#include "removal/removal_plan.h"

#include <array>
#include <unordered_set>

#include "app/working_folders.h"
#include "inventory/gauge_use_index.h"
#include "inventory/safe_name.h"
#include "platform/byte_text.h"
#include "platform/file_exists.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/path_key.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/gauge_list.h"
#include "simcfg/joined_text_file.h"
#include "simcfg/section_cut.h"

namespace hb {

namespace {

// The aircraft folder's path below Aircraft, lower-cased; false when it does not lie strictly
// below it (an aircraft.cfg straight in Aircraft has no backup folder of its own).
bool RelativeFolder(const ProgramFolders& folders, const std::string& folder, std::string& rel) {
  rel = PathKey(folder).RelativeTo(PathKey(folders.AircraftFolder));
  return !rel.empty();
}

void SelectVariant(const Inventory& inventory, std::size_t listIndex, RemovalPlan& plan) {
  // The line's own row: two lines with one title are two variants.
  plan.row = inventory.ListRows()[listIndex];
  plan.selectedAircraft = inventory.AircraftTable()[plan.row];
  const AircraftEntry& a = plan.selectedAircraft;
  if (!UnsafeNameReason(a.Panel).empty()) {
    return;
  }
  const PathKey panelKey(JoinPath(a.Folder, PartEntryName(PartOf(PartKind::kPanel), a.Panel)));
  for (const PanelEntry& panel : inventory.PanelTable()) {
    if (PathKey(panel.PanelFolder) == panelKey) {
      plan.selectedPanel = panel;
    }
  }
}

// For each part, the titles of the other variants of the folder that use it too; for the
// aircraft folder, every other variant in it.
using Sharing = std::array<std::vector<std::string>, kPartCount>;

// Whether `other` names, under any key, the entry `mine` names under the key of `part`. Equal
// values under one key always do, empty ones too (two empty model= values both name the folder
// "model"); under another key only a value that is not empty can.
bool NamesSameEntry(const AircraftEntry& mine, const PartRow& part, const AircraftEntry& other) {
  const std::string& value = mine.*part.value;
  for (const PartRow& theirs : kNamedParts) {
    if (CanNameOneEntry(part, theirs) && (theirs.kind == part.kind || !value.empty()) &&
        EqualsNoCase(value, other.*theirs.value)) {
      return true;
    }
  }
  return false;
}

Sharing AnalyseSharing(const Inventory& inventory, RemovalPlan& plan) {
  Sharing sharing;
  const AircraftEntry& a = plan.selectedAircraft;
  const PathKey folderKey(a.Folder);
  for (std::size_t i = 0; i < inventory.AircraftTable().size(); ++i) {
    const AircraftEntry& r = inventory.AircraftTable()[i];
    // The selected row is left out by identity: an equal title is still another variant.
    if (i == plan.row || r.Title.empty() || PathKey(r.Folder) != folderKey) {
      continue;
    }
    plan.otherVariants.push_back(r.Title);
    sharing[PartIndex(PartKind::kFolder)].push_back(r.Title);
    for (const PartRow& part : kNamedParts) {
      if (NamesSameEntry(a, part, r)) {
        sharing[PartIndex(part.kind)].push_back(r.Title);
      }
    }
  }
  for (const PartRow& part : kParts) {
    // A folder another panel borrows through alias= is no more this variant's alone.
    plan.exclusive[PartIndex(part.kind)] =
        sharing[PartIndex(part.kind)].empty() &&
        !(part.borrowable &&
          inventory.IsBorrowed(JoinPath(a.Folder, PartEntryName(part, a.*part.value))));
  }
  return sharing;
}

void PlanCfg(FileSystem& fs, const Inventory& inventory, RemovalPlan& plan) {
  const AircraftEntry& a = plan.selectedAircraft;
  plan.cfgPath = JoinPath(a.Folder, "aircraft.cfg");
  plan.cfgBackup = JoinPath(plan.backupFolder, "aircraft.cfg");
  plan.cfgBackupExists = FileExists(fs, plan.cfgBackup);
  plan.rewriteCfg = !plan.Exclusive(PartKind::kFolder);
  const PathKey folderKey(a.Folder);
  for (std::size_t i = 0; i < plan.row; ++i) {
    const AircraftEntry& r = inventory.AircraftTable()[i];
    if (r.SectionText == a.SectionText && PathKey(r.Folder) == folderKey) {
      ++plan.sectionOccurrence;
    }
  }
  std::string text;
  try {
    if (std::optional<std::string> stored = fs.LookUp(plan.cfgPath, false)) {
      plan.cfgPath = JoinPath(a.Folder, *stored);
    }
    text = ReadJoinedText(fs, plan.cfgPath);
  } catch (const FileSystemError& error) {
    plan.blocker = "aircraft.cfg cannot be read: " + error.reason();
    return;
  }
  std::string cut;
  if (!CutSection(text, a.SectionText, plan.sectionOccurrence, cut)) {
    plan.blocker =
        "aircraft.cfg no longer holds the section of this variant (it changed since "
        "the list was built)";
    return;
  }
  if (plan.rewriteCfg) {
    plan.newCfgText = RenumberFltsimText(cut);
  }
}

// The part file step that already takes `name` (kb_checklists and kb_reference may name one).
const PlannedPart* SameFile(const RemovalPlan& plan, const std::string& name) {
  for (const PlannedPart& part : plan.parts) {
    if (!part.IsFolder() && part.remove && EqualsNoCase(part.name, name)) {
      return &part;
    }
  }
  return nullptr;
}

// Records why a part or a gauge stays.
template <typename Planned>
void Keep(Planned& planned, KeepReason reason, std::string detail = {}) {
  planned.keepReason = reason;
  planned.keepDetail = std::move(detail);
}

// Keeps the part for what its value alone says: another variant uses it too, or the value is
// no plain name. True when it did.
bool KeepForTheValue(PlannedPart& part, const std::string& value,
                     const std::vector<std::string>& sharedWith) {
  if (!sharedWith.empty()) {
    Keep(part, KeepReason::kShared, QuotedTitles(sharedWith));
  } else if (!UnsafeNameReason(value).empty()) {
    Keep(part, KeepReason::kUnsafeValue, value);
  }
  return part.keepReason != KeepReason::kNone;
}

void PlanPartFile(FileSystem& fs, RemovalPlan& plan, const PartRow& row,
                  const std::vector<std::string>& sharedWith) {
  const std::string& value = plan.selectedAircraft.*row.value;
  if (value.empty()) {
    return;
  }
  PlannedPart part;
  part.kind = row.kind;
  part.name = PartEntryName(row, value);
  if (!KeepForTheValue(part, value, sharedWith)) {
    if (EqualsNoCase(part.name, "aircraft.cfg")) {
      // Its own step backs it up once and rewrites it; a second copy would replace that backup.
      Keep(part, KeepReason::kIsAircraftCfg);
    } else if (const PlannedPart* earlier = SameFile(plan, part.name)) {
      Keep(part, KeepReason::kSameFile, std::string(PartOf(earlier->kind).name));
    }
  }
  if (part.keepReason != KeepReason::kNone) {
    plan.parts.push_back(std::move(part));
    return;
  }
  const std::string& folder = plan.selectedAircraft.Folder;
  try {
    if (std::optional<std::string> stored = fs.LookUp(JoinPath(folder, part.name), false)) {
      part.source = JoinPath(folder, *stored);
    }
  } catch (const FileSystemError& error) {
    Keep(part, KeepReason::kLookUpFailed, error.reason());
    plan.partUnread = true;
  }
  if (part.keepReason == KeepReason::kNone && part.source.empty()) {
    Keep(part, KeepReason::kMissing);
  }
  part.remove = part.keepReason == KeepReason::kNone;
  part.backup = JoinPath(plan.backupFolder, part.name);
  plan.parts.push_back(std::move(part));
}

void PlanPartFolder(FileSystem& fs, const Inventory& inventory, RemovalPlan& plan,
                    const PartRow& row, const std::vector<std::string>& sharedWith) {
  const std::string& value = plan.selectedAircraft.*row.value;
  PlannedPart part;
  part.kind = row.kind;
  part.name = PartEntryName(row, value);
  const std::string& folder = plan.selectedAircraft.Folder;
  if (!KeepForTheValue(part, value, sharedWith) && row.borrowable &&
      inventory.IsBorrowed(JoinPath(folder, part.name))) {
    Keep(part, KeepReason::kBorrowed);
  }
  if (part.keepReason != KeepReason::kNone) {
    plan.parts.push_back(std::move(part));
    return;
  }
  part.backup = JoinPath(plan.backupFolder, part.name);
  try {
    if (std::optional<std::string> stored = fs.LookUp(JoinPath(folder, part.name), true)) {
      const std::string source = JoinPath(folder, *stored);
      if (fs.IsLink(source)) {
        Keep(part, KeepReason::kLink);
      } else if (!(fs.GetAttributes(source) & kAttrDirectory)) {
        Keep(part, KeepReason::kNotAFolder);
      } else {
        part.source = source;
        // Hidden files too: left behind, phase 7 would take them without a copy.
        for (const DirEntry& entry : fs.List(source, "*.*", ListFilter::kWithHidden)) {
          part.files.push_back({JoinPath(source, entry.name), JoinPath(part.backup, entry.name)});
        }
      }
    } else {
      Keep(part, KeepReason::kMissing);
    }
  } catch (const FileSystemError& error) {
    Keep(part, KeepReason::kReadFailed, error.reason());
    plan.partUnread = true;
    part.files.clear();
    part.source.clear();
  }
  // A missing folder still gets its (empty) backup folder, as it always has.
  part.remove = part.keepReason == KeepReason::kNone || part.keepReason == KeepReason::kMissing;
  plan.parts.push_back(std::move(part));
}

void PlanGauges(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                RemovalPlan& plan) {
  const PanelEntry& selected = plan.selectedPanel;
  for (const PlannedPart& part : plan.parts) {
    if (part.kind == PartKind::kPanel && !part.remove) {
      plan.noGaugeQuestionReason = "the panel stays: " + part.KeepText();
      return;
    }
  }
  if (selected.UsesAlias) {
    plan.noGaugeQuestionReason = "the panel uses alias=";
    return;
  }
  plan.askGauges = true;

  GaugeUseIndex others;
  for (const PanelEntry& panel : inventory.PanelTable()) {
    if (panel.PanelFolder != selected.PanelFolder && !panel.UsesAlias) {
      others.Add(panel.GaugeList);
    }
  }
  others.Seal();
  std::unordered_set<std::string> seen;
  const std::string gaugeBackup = JoinPath(plan.backupFolder, "Gauges");
  for (const std::string& entry : SplitLines(selected.GaugeList)) {
    if (entry.compare(0, kGaugeListEnd.size(), kGaugeListEnd) == 0) {
      break;
    }
    if (entry.empty()) {
      continue;
    }
    PlannedGauge gauge;
    gauge.entry = entry;
    const std::string base = entry.substr(0, entry.size() - 1);
    const std::string name = base + ".gau";
    if (!UnsafeNameReason(name).empty()) {
      Keep(gauge, KeepReason::kUnsafeGaugeName, name);
    } else if (others.Names(base)) {
      Keep(gauge, KeepReason::kOtherPanelNamesIt);
    } else if (!seen.insert(ToLower(name)).second) {
      continue;  // named twice in this panel: the first entry already decides it
    } else if (folders.GaugesFolder.empty()) {
      Keep(gauge, KeepReason::kMissing);
    } else {
      try {
        if (std::optional<std::string> stored =
                fs.LookUp(JoinPath(folders.GaugesFolder, name), false)) {
          gauge.file = {JoinPath(folders.GaugesFolder, *stored), JoinPath(gaugeBackup, *stored)};
          gauge.remove = true;
        } else {
          Keep(gauge, KeepReason::kMissing);
        }
      } catch (const FileSystemError& error) {
        Keep(gauge, KeepReason::kLookUpFailed, error.reason());
      }
    }
    plan.gauges.push_back(std::move(gauge));
  }
}

void PlanFolder(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                RemovalPlan& plan) {
  const std::string& folder = plan.selectedAircraft.Folder;
  if (!plan.Exclusive(PartKind::kFolder)) {
    plan.keepFolderReason = "other variants stay in it";
    return;
  }
  if (plan.partUnread) {
    plan.keepFolderReason = "some of its parts could not be read, so they have no backup copy";
    return;
  }
  std::string rel;
  if (!RelativeFolder(folders, folder, rel)) {
    plan.keepFolderReason = "it does not lie below the Aircraft folder";
    return;
  }
  try {
    if (fs.IsLink(folder)) {
      plan.keepFolderReason = "it is a link";
      return;
    }
  } catch (const FileSystemError& error) {
    plan.keepFolderReason = "cannot be read: " + error.reason();
    return;
  }
  if (inventory.IsBorrowed(folder)) {
    plan.keepFolderReason = "another panel borrows the panel.cfg in it through alias=";
    return;
  }
  const PathKey key(folder);
  // Emptying it would take every backup copy this removal has just made.
  if (PathKey(folders.AppFolder).IsSameOrBelow(key)) {
    plan.keepFolderReason = "the program's working folders lie in it";
    return;
  }
  plan.removeFolder = true;
  const auto spare = [&plan, &key](const std::string& path, const std::string& why) {
    const PathKey other(path);
    if (!other.IsBelow(key)) {
      return;
    }
    for (const PathKey& s : plan.sparedFolders) {
      if (s == other) {
        return;
      }
    }
    plan.sparedFolders.push_back(other);
    plan.sparedReasons.push_back(why);
  };
  for (const AircraftEntry& r : inventory.AircraftTable()) {
    spare(r.Folder, "another aircraft's folder");
  }
  for (const std::string& borrowed : inventory.BorrowedPanels()) {
    spare(borrowed, "a panel that another panel borrows through alias=");
  }
}

}  // namespace

RemovalPlan PlanRemoval(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                        std::size_t listIndex) {
  RemovalPlan plan;
  SelectVariant(inventory, listIndex, plan);
  const AircraftEntry& a = plan.selectedAircraft;
  if (std::string rel; RelativeFolder(folders, a.Folder, rel)) {
    plan.backupFolder = JoinPath(JoinPath(folders.AppFolder, kTempFolderName), rel);
  } else {
    plan.blocker =
        "the aircraft folder does not lie below the Aircraft folder, so its files "
        "cannot be backed up";
  }
  const Sharing sharing = AnalyseSharing(inventory, plan);
  if (plan.blocker.empty()) {
    PlanCfg(fs, inventory, plan);
  }
  for (const PartRow& part : kNamedParts) {
    const std::vector<std::string>& sharedWith = sharing[PartIndex(part.kind)];
    if (part.IsFolder()) {
      PlanPartFolder(fs, inventory, plan, part, sharedWith);
    } else {
      PlanPartFile(fs, plan, part, sharedWith);
    }
  }
  PlanGauges(fs, folders, inventory, plan);
  PlanFolder(fs, folders, inventory, plan);
  return plan;
}

}  // namespace hb
