// PlanRemoval: the selection of the variant and its panel, the sharing analysis, and the list
// of what each step will back up, delete, rewrite or keep.
#include "removal/removal_plan.h"

#include <unordered_set>

#include "app/start_up.h"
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

std::string Reason(const FileSystemError& error) {
  return error.reason();
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string SharedWith(const std::vector<std::string>& titles) {
  std::string out = "shared with ";
  for (std::size_t i = 0; i < titles.size(); ++i) {
    out += (i == 0 ? "" : ", ") + Quoted(titles[i]);
  }
  return out;
}

std::string FolderPartName(const std::string& kind, const std::string& value) {
  return value.empty() ? kind : kind + "." + value;
}

// The aircraft folder's path below Aircraft, lower-cased; false when it does not lie strictly
// below it (an aircraft.cfg straight in Aircraft has no backup folder of its own).
bool RelativeFolder(const ProgramFolders& folders, const std::string& folder, std::string& rel) {
  rel = PathKey(folder).RelativeTo(PathKey(folders.AircraftFolder));
  return !rel.empty();
}

void SelectVariant(const Inventory& inventory, std::size_t listIndex, RemovalPlan& plan) {
  // The line's own row: two lines with one title are two variants.
  plan.row = inventory.ListRows()[listIndex];
  plan.SelectedAircraft = inventory.AircraftTable()[plan.row];
  const AircraftEntry& a = plan.SelectedAircraft;
  if (!UnsafeNameReason(a.Panel).empty()) {
    return;
  }
  const PathKey panelKey(JoinPath(a.Folder, FolderPartName("panel", a.Panel)));
  for (const PanelEntry& panel : inventory.PanelTable()) {
    if (PathKey(panel.PanelFolder) == panelKey) {
      plan.SelectedPanel = panel;
    }
  }
}

struct Sharing {
  std::vector<std::string> sim, model, panel, sound, texture, checklist, kbChecklists, kbReference;
};

Sharing AnalyseSharing(const Inventory& inventory, RemovalPlan& plan) {
  Sharing sharing;
  const AircraftEntry& a = plan.SelectedAircraft;
  const PathKey folderKey(a.Folder);
  ExclusiveParts& x = plan.exclusive;
  for (std::size_t i = 0; i < inventory.AircraftTable().size(); ++i) {
    const AircraftEntry& r = inventory.AircraftTable()[i];
    // The selected row is left out by identity: an equal title is still another variant.
    if (i == plan.row || r.Title.empty() || PathKey(r.Folder) != folderKey) {
      continue;
    }
    x.Folder = false;
    plan.otherVariants.push_back(r.Title);
    const auto compare = [&r](const std::string& mine, const std::string& theirs, bool& exclusive,
                              std::vector<std::string>& with) {
      if (EqualsNoCase(mine, theirs)) {
        exclusive = false;
        with.push_back(r.Title);
      }
    };
    compare(a.Sim, r.Sim, x.Sim, sharing.sim);
    compare(a.Model, r.Model, x.Model, sharing.model);
    compare(a.Panel, r.Panel, x.Panel, sharing.panel);
    compare(a.Sound, r.Sound, x.Sound, sharing.sound);
    compare(a.Texture, r.Texture, x.Texture, sharing.texture);
    compare(a.Checklist, r.Checklist, x.Checklist, sharing.checklist);
    // Both kneeboard keys name a .txt file of the folder, so either key of another variant
    // can name the file this variant names under the other one.
    const auto compareTxt = [&r](const std::string& mine, const std::string& sameKey,
                                 const std::string& otherKey, bool& exclusive,
                                 std::vector<std::string>& with) {
      if (EqualsNoCase(mine, sameKey) || (!mine.empty() && EqualsNoCase(mine, otherKey))) {
        exclusive = false;
        with.push_back(r.Title);
      }
    };
    compareTxt(a.KbChecklists, r.KbChecklists, r.KbReference, x.KbChecklists, sharing.kbChecklists);
    compareTxt(a.KbReference, r.KbReference, r.KbChecklists, x.KbReference, sharing.kbReference);
  }
  return sharing;
}

void PlanCfg(FileSystem& fs, const Inventory& inventory, RemovalPlan& plan) {
  const AircraftEntry& a = plan.SelectedAircraft;
  plan.cfgPath = JoinPath(a.Folder, "aircraft.cfg");
  plan.cfgBackup = JoinPath(plan.BackupFolder, "aircraft.cfg");
  plan.cfgBackupExists = FileExists(fs, plan.cfgBackup);
  plan.rewriteCfg = !plan.exclusive.Folder;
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
    plan.blocker = "aircraft.cfg cannot be read: " + Reason(error);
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
    if (!part.isFolder && part.remove && EqualsNoCase(part.name, name)) {
      return &part;
    }
  }
  return nullptr;
}

void PlanPartFile(FileSystem& fs, RemovalPlan& plan, const std::string& kind,
                  const std::string& value, const std::string& extension, bool exclusive,
                  const std::vector<std::string>& sharedWith) {
  if (value.empty()) {
    return;
  }
  PlannedPart part;
  part.kind = kind;
  part.name = value + extension;
  const std::string unsafe = UnsafeNameReason(value);
  if (!exclusive) {
    part.keepReason = SharedWith(sharedWith);
  } else if (!unsafe.empty()) {
    part.keepReason = "the value " + Quoted(value) + " is not a plain name: " + unsafe;
  } else if (EqualsNoCase(part.name, "aircraft.cfg")) {
    // Its own step backs it up once and rewrites it; a second copy would replace that backup.
    part.keepReason = "it is the aircraft.cfg, which has a step of its own";
  } else if (const PlannedPart* earlier = SameFile(plan, part.name)) {
    part.keepReason = "the same file as " + earlier->kind + ", backed up and deleted there";
  } else {
    const std::string path = JoinPath(plan.SelectedAircraft.Folder, part.name);
    try {
      if (std::optional<std::string> stored = fs.LookUp(path, false)) {
        part.source = JoinPath(plan.SelectedAircraft.Folder, *stored);
      }
    } catch (const FileSystemError& error) {
      part.keepReason = "cannot be looked up: " + Reason(error);
      plan.partUnread = true;
    }
    if (part.keepReason.empty() && part.source.empty()) {
      part.keepReason = "missing";
    }
    part.remove = part.keepReason.empty();
    part.backup = JoinPath(plan.BackupFolder, part.name);
  }
  plan.parts.push_back(std::move(part));
}

void PlanPartFolder(FileSystem& fs, const Inventory& inventory, RemovalPlan& plan,
                    const std::string& kind, const std::string& value, bool exclusive,
                    const std::vector<std::string>& sharedWith) {
  PlannedPart part;
  part.kind = kind;
  part.name = FolderPartName(kind, value);
  part.isFolder = true;
  const std::string& folder = plan.SelectedAircraft.Folder;
  const std::string unsafe = UnsafeNameReason(value);
  if (!exclusive) {
    part.keepReason = SharedWith(sharedWith);
  } else if (!unsafe.empty()) {
    part.keepReason = "the value " + Quoted(value) + " is not a plain name: " + unsafe;
  } else if (kind == "panel" && inventory.IsBorrowed(JoinPath(folder, part.name))) {
    part.keepReason = "another panel borrows it through alias=";
  }
  if (!part.keepReason.empty()) {
    plan.parts.push_back(std::move(part));
    return;
  }
  part.backup = JoinPath(plan.BackupFolder, part.name);
  try {
    if (std::optional<std::string> stored = fs.LookUp(JoinPath(folder, part.name), true)) {
      const std::string source = JoinPath(folder, *stored);
      if (fs.IsLink(source)) {
        part.keepReason = "it is a link; what it points to is not this aircraft's";
      } else if (!(fs.GetAttributes(source) & kAttrDirectory)) {
        part.keepReason = "it is a file, not a folder";
      } else {
        part.source = source;
        // Hidden files too: left behind, phase 7 would take them without a copy.
        for (const DirEntry& entry : fs.List(source, "*.*", ListFilter::kWithHidden)) {
          part.files.push_back({JoinPath(source, entry.name), JoinPath(part.backup, entry.name)});
        }
      }
    } else {
      part.keepReason = "missing";
    }
  } catch (const FileSystemError& error) {
    part.keepReason = "cannot be read: " + Reason(error);
    plan.partUnread = true;
    part.files.clear();
    part.source.clear();
  }
  // A missing folder still gets its (empty) backup folder, as it always has.
  part.remove = part.keepReason.empty() || part.keepReason == "missing";
  plan.parts.push_back(std::move(part));
}

void PlanGauges(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                RemovalPlan& plan) {
  const PanelEntry& selected = plan.SelectedPanel;
  for (const PlannedPart& part : plan.parts) {
    if (part.kind == "panel" && !part.remove) {
      plan.noGaugeQuestionReason = "the panel stays: " + part.keepReason;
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
  const std::string gaugeBackup = JoinPath(plan.BackupFolder, "Gauges");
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
    const std::string unsafe = UnsafeNameReason(name);
    if (!unsafe.empty()) {
      gauge.keepReason = "not a plain file name: " + unsafe;
    } else if (others.Names(base)) {
      gauge.keepReason = "another panel names it";
    } else if (!seen.insert(ToLower(name)).second) {
      continue;  // named twice in this panel: the first entry already decides it
    } else if (folders.GaugesFolder.empty()) {
      gauge.keepReason = "missing";
    } else {
      try {
        if (std::optional<std::string> stored =
                fs.LookUp(JoinPath(folders.GaugesFolder, name), false)) {
          gauge.file = {JoinPath(folders.GaugesFolder, *stored), JoinPath(gaugeBackup, *stored)};
          gauge.remove = true;
        } else {
          gauge.keepReason = "missing";
        }
      } catch (const FileSystemError& error) {
        gauge.keepReason = "cannot be looked up: " + Reason(error);
      }
    }
    plan.gauges.push_back(std::move(gauge));
  }
}

void PlanFolder(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                RemovalPlan& plan) {
  const std::string& folder = plan.SelectedAircraft.Folder;
  if (!plan.exclusive.Folder) {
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
    plan.keepFolderReason = "cannot be read: " + Reason(error);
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
  const AircraftEntry& a = plan.SelectedAircraft;
  if (RelativeFolder(folders, a.Folder, plan.RelFolder)) {
    plan.BackupFolder = JoinPath(JoinPath(folders.AppFolder, kTempFolderName), plan.RelFolder);
  } else {
    plan.blocker =
        "the aircraft folder does not lie below the Aircraft folder, so its files "
        "cannot be backed up";
  }
  const Sharing sharing = AnalyseSharing(inventory, plan);
  if (plan.exclusive.Panel &&
      inventory.IsBorrowed(JoinPath(a.Folder, FolderPartName("panel", a.Panel)))) {
    plan.exclusive.Panel = false;
  }
  if (plan.blocker.empty()) {
    PlanCfg(fs, inventory, plan);
  }
  const ExclusiveParts& x = plan.exclusive;
  PlanPartFile(fs, plan, "sim", a.Sim, ".air", x.Sim, sharing.sim);
  PlanPartFolder(fs, inventory, plan, "model", a.Model, x.Model, sharing.model);
  PlanPartFolder(fs, inventory, plan, "panel", a.Panel, x.Panel || sharing.panel.empty(),
                 sharing.panel);
  PlanPartFolder(fs, inventory, plan, "sound", a.Sound, x.Sound, sharing.sound);
  PlanPartFolder(fs, inventory, plan, "texture", a.Texture, x.Texture, sharing.texture);
  PlanPartFile(fs, plan, "checklist", a.Checklist, ".cfg", x.Checklist, sharing.checklist);
  PlanPartFile(fs, plan, "kb_checklists", a.KbChecklists, ".txt", x.KbChecklists,
               sharing.kbChecklists);
  PlanPartFile(fs, plan, "kb_reference", a.KbReference, ".txt", x.KbReference, sharing.kbReference);
  PlanGauges(fs, folders, inventory, plan);
  PlanFolder(fs, folders, inventory, plan);
  return plan;
}

}  // namespace hb
