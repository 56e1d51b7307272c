// PlanRemoval: the selection of the variant and its panel, the sharing analysis, and the list
// of what each step will back up, delete, rewrite or keep.
#include "removal/removal_plan.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/working_folders.h"
#include "inventory/gauge_use_index.h"
#include "inventory/safe_name.h"
#include "platform/backup_target.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/path_key.h"
#include "platform/temp_name.h"
#include "platform/wine_unopenable.h"
#include "removal/borrowed_folders.h"
#include "removal/cfg_rewrite.h"
#include "removal/folder_tree.h"
#include "removal/removal_set_plan.h"
#include "simcfg/gauge_list.h"

namespace hb {

namespace {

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

// The gauge lists of every panel but those of `going` and those that borrow through alias=.
// Nothing is indexed while no panel's gauges may go: no plan asks then.
GaugeUseIndex OtherPanelsGauges(const Inventory& inventory,
                                const std::unordered_set<std::string>& going) {
  GaugeUseIndex others;
  if (going.empty()) {
    return others;
  }
  for (const PanelEntry& panel : inventory.PanelTable()) {
    if (going.count(panel.PanelFolder) == 0 && !panel.UsesAlias) {
      others.Add(panel.GaugeList);
    }
  }
  others.Seal();
  return others;
}

// One plan in the making. Every "the same folder" and "below that folder" it asks goes through
// its one FolderRelations. The PathKey comparisons below are of spellings on purpose: they
// compare the inventory's rows with one another (the walk spells each folder one way from the
// Aircraft folder, so the same folder differs at most in the letter case a cfg value gave it),
// and the backup names this plan gives (files that do not exist yet have no identity to ask).
class Planner {
 public:
  // `setRows`: the AircraftTable rows of every variant that goes, sorted; none of them counts
  // as a variant that stays.
  // `relations` answers for every plan of the removal, which look at one disk at one time.
  // `placed`: the inventory's folders placed once for many plans; null, the tables are searched.
  Planner(FileSystem& fs, const ProgramFolders& folders, const PlanIndex& index,
          FolderRelations& relations, PlacedInventory* placed, PlanScope scope,
          const std::vector<std::size_t>& setRows)
      : fs_(fs),
        folders_(folders),
        index_(index),
        inventory_(index.inventory()),
        scope_(scope),
        relations_(relations),
        placed_(placed),
        setRows_(setRows) {}

  // Everything but the gauges, for the variants of list lines `lines`, all of one folder, the
  // first the selected one.
  void PlanParts(const std::vector<std::size_t>& lines) {
    SelectVariant(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      SetVariant also;
      also.row = inventory_.ListRows()[lines[i]];
      also.aircraft = inventory_.AircraftTable()[also.row];
      also.panel = PanelOf(also.aircraft);
      plan_.alsoRemoved.push_back(std::move(also));
    }
    PlanBackupFolder();
    std::vector<Sharing> sharing = {AnalyseSharing()};
    for (std::size_t m = 1; m < VariantCount(); ++m) {
      sharing.push_back(SharingOf(Member(m)));
    }
    PlanSpares();
    if (plan_.blocker.empty()) {
      PlanCfg();
    }
    for (std::size_t m = 0; m < VariantCount(); ++m) {
      for (const PartRow& part : kNamedParts) {
        if (m > 0 && PlannedAlready(part, Member(m))) {
          continue;  // one entry named by two variants of the set is one step
        }
        const std::size_t first = plan_.parts.size();
        const std::vector<std::string>& sharedWith = sharing[m][PartIndex(part.kind)];
        if (part.IsFolder()) {
          PlanPartFolder(part, Member(m), sharedWith, m == 0);
        } else {
          PlanPartFile(part, Member(m), sharedWith);
        }
        for (std::size_t i = first; i < plan_.parts.size(); ++i) {
          plan_.parts[i].variant = m;
        }
      }
    }
  }

  // The panels whose gauges the question may offer: those of the plan's variants whose panel
  // folder goes and names its gauges itself. Each goes into `going` by its PanelFolder.
  void GaugePanels(std::unordered_set<std::string>& going) {
    for (std::size_t m = 0; m < VariantCount(); ++m) {
      std::string reason;
      const PlannedPart* panel = PartFor(m, PartKind::kPanel);
      if (panel != nullptr && !panel->remove) {
        reason = "the panel stays: " + panel->KeepText();
      } else if (PanelOfMember(m).UsesAlias) {
        reason = "the panel uses alias=";
      } else {
        gaugePanels_.push_back(&PanelOfMember(m));
        going.insert(PanelOfMember(m).PanelFolder);
      }
      if (firstNoGauges_.empty()) {
        firstNoGauges_ = std::move(reason);
      }
    }
  }

  // The gauges, phase 7 and what Wine cannot open. `others`: the gauges the panels that stay
  // name; `seen`: the gauge files the set's plans decided about so far, lower-cased.
  RemovalPlan Finish(const GaugeUseIndex& others, std::unordered_set<std::string>& seen) {
    if (scope_ == PlanScope::kWhole) {
      PlanGauges(others, seen);
    }
    PlanFolder();
    if (plan_.blocker.empty() && scope_ == PlanScope::kWhole) {
      PlanWineUnopenable();
    }
    return std::move(plan_);
  }

  RemovalPlan Plan(std::size_t listIndex) {
    PlanParts({listIndex});
    if (scope_ == PlanScope::kWhatGoes) {
      PlanFolder();
      return std::move(plan_);
    }
    std::unordered_set<std::string> going;
    GaugePanels(going);
    std::unordered_set<std::string> seen;
    return Finish(OtherPanelsGauges(inventory_, going), seen);
  }

 private:
  const AircraftEntry& Selected() const { return plan_.selectedAircraft; }
  bool FolderGoes() const { return plan_.Exclusive(PartKind::kFolder); }
  std::size_t VariantCount() const { return 1 + plan_.alsoRemoved.size(); }
  const AircraftEntry& Member(std::size_t m) const {
    return m == 0 ? plan_.selectedAircraft : plan_.alsoRemoved[m - 1].aircraft;
  }
  const PanelEntry& PanelOfMember(std::size_t m) const {
    return m == 0 ? plan_.selectedPanel : plan_.alsoRemoved[m - 1].panel;
  }
  bool InSet(std::size_t row) const {
    return std::binary_search(setRows_.begin(), setRows_.end(), row);
  }

  // The part step of `kind` that takes the entry variant `m` names: its own, or the earlier
  // one of another variant of the set that names the same entry.
  const PlannedPart* PartFor(std::size_t m, PartKind kind) const {
    const PartRow& row = PartOf(kind);
    const std::string name = PartEntryName(row, Member(m).*row.value);
    for (const PlannedPart& part : plan_.parts) {
      if (part.kind == kind && (part.variant == m || EqualsNoCase(part.name, name))) {
        return &part;
      }
    }
    return nullptr;
  }

  // Whether an earlier variant of the plan has a step for the entry `a` names under `row`.
  bool PlannedAlready(const PartRow& row, const AircraftEntry& a) const {
    const std::string name = PartEntryName(row, a.*row.value);
    for (const PlannedPart& part : plan_.parts) {
      if (part.IsFolder() == row.IsFolder() && EqualsNoCase(part.name, name)) {
        return true;
      }
    }
    return false;
  }

  // The row of the panel folder `a` names, when the walk read one.
  PanelEntry PanelOf(const AircraftEntry& a) const {
    PanelEntry found;
    if (!UnsafeNameReason(a.Panel).empty()) {
      return found;
    }
    if (const PanelEntry* panel =
            index_.PanelAt(JoinPath(a.Folder, PartEntryName(PartOf(PartKind::kPanel), a.Panel)))) {
      found = *panel;
    }
    return found;
  }

  void SelectVariant(std::size_t listIndex) {
    // The line's own row: two lines with one title are two variants.
    plan_.row = inventory_.ListRows()[listIndex];
    plan_.selectedAircraft = inventory_.AircraftTable()[plan_.row];
    plan_.selectedPanel = PanelOf(plan_.selectedAircraft);
  }

  void PlanBackupFolder() {
    std::string rel;
    try {
      rel = RelativeFolder(Selected().Folder);
    } catch (const FileSystemError& error) {
      plan_.blocker =
          "whether the aircraft folder lies below the Aircraft folder cannot be told: " +
          error.reason();
      return;
    }
    if (rel.empty()) {
      plan_.blocker =
          "the aircraft folder does not lie below the Aircraft folder, so its files "
          "cannot be backed up";
      return;
    }
    plan_.backupFolder = JoinPath(JoinPath(folders_.AppFolder, kTempFolderName), rel);
    // Every backup and the record go below it: a link on the way or in it would take them, and
    // the deletions that trust them, somewhere else.
    try {
      CheckWorkingTree(fs_, folders_, plan_.backupFolder);
    } catch (const UnsafeWorkingFolder& refusal) {
      plan_.blocker = refusal.reason();
      return;
    } catch (const FileSystemError& error) {
      plan_.blocker = "whether the backup folder " + plan_.backupFolder +
                      " is a place of the program's own cannot be told: " + error.reason();
      return;
    }
    // The walk spells each folder one way from the Aircraft folder, so a row whose path differs
    // only in letter case is another folder, one whose backups would mix with these.
    for (const std::size_t i : index_.RowsIn(Selected().Folder)) {
      const AircraftEntry& r = inventory_.AircraftTable()[i];
      if (r.Folder != Selected().Folder) {
        plan_.blocker = "another aircraft folder, " + r.Folder +
                        ", differs from it only in letter case, so both would have one backup "
                        "folder";
        return;
      }
    }
  }

  // The copy of `source` that the plan makes, in the place ChooseBackupTarget finds beside
  // `wanted`, and never in a place another file of this plan has taken. `isLink`, where a
  // listing told it already, says whether `source` is a link. Throws FileSystemError when the
  // place cannot be told.
  PlannedFile Backup(const std::string& source, const std::string& wanted,
                     std::optional<bool> isLink = std::nullopt) {
    if (plan_.backupFolder.empty() || scope_ == PlanScope::kWhatGoes) {
      // No backup folder, and the removal stops before any copy; or a plan that is only told.
      return {source, wanted};
    }
    const bool link = isLink ? *isLink : fs_.IsLink(source);
    for (int n = 1;; ++n) {
      const std::string candidate = n == 1 ? wanted : NumberedName(wanted, n);
      const BackupTarget target = ChooseBackupTarget(fs_, source, candidate);
      if (takenBackups_.insert(PathKey(target.path).text()).second || target.alreadyThere) {
        return {source, target.path, target.path != wanted, target.alreadyThere, link};
      }
    }
  }

  // The aircraft folder's path below Aircraft, lower-cased; empty when it does not lie strictly
  // below it (an aircraft.cfg straight in Aircraft has no backup folder of its own).
  std::string RelativeFolder(const std::string& folder) {
    if (!relations_.IsBelow(folder, folders_.AircraftFolder)) {
      return {};
    }
    // Resolved, a path that climbs out with ".." and back in reads as the folder it reaches.
    return PathKey(relations_.Resolve(folder))
        .RelativeTo(PathKey(relations_.Resolve(folders_.AircraftFolder)));
  }

  Sharing AnalyseSharing() {
    const Sharing sharing = SharingOf(Selected());
    plan_.otherVariants = sharing[PartIndex(PartKind::kFolder)];
    for (const PartRow& part : kParts) {
      plan_.exclusive[PartIndex(part.kind)] = sharing[PartIndex(part.kind)].empty();
    }
    return sharing;
  }

  // For each part `a` names, the variants that stay and use it too; for the aircraft folder,
  // every variant that stays in it. The one place a part is judged "used by a variant that
  // stays": the rows of the set are left out by identity, as an equal title is still another
  // variant.
  Sharing SharingOf(const AircraftEntry& a) const {
    Sharing sharing;
    for (const std::size_t i : index_.RowsIn(a.Folder)) {
      const AircraftEntry& r = inventory_.AircraftTable()[i];
      if (InSet(i) || r.Title.empty()) {
        continue;
      }
      sharing[PartIndex(PartKind::kFolder)].push_back(r.Title);
      for (const PartRow& part : kNamedParts) {
        if (NamesSameEntry(a, part, r)) {
          sharing[PartIndex(part.kind)].push_back(r.Title);
        }
      }
    }
    return sharing;
  }

  // When the folder goes, what in it must outlive it. Worked out before the parts, since a part
  // folder a spared panel borrows is one of them.
  void PlanSpares() {
    if (!FolderGoes()) {
      return;
    }
    try {
      spared_ = SparedFolders(relations_, inventory_, Selected().Folder, placed_);
    } catch (const FileSystemError& error) {
      sparesUnknown_ = error.path() + ": " + error.reason();
      spared_.clear();
    }
  }

  void PlanCfg() {
    const AircraftEntry& a = Selected();
    PlannedFile& cfg = plan_.cfgFile;
    cfg.source = JoinPath(a.Folder, "aircraft.cfg");
    plan_.rewriteCfg = !FolderGoes();
    plan_.sectionOccurrence = OccurrenceOf(plan_.row);
    for (SetVariant& also : plan_.alsoRemoved) {
      also.sectionOccurrence = OccurrenceOf(also.row);
    }
    // The file's text is as large as the file: it is read, joined and cut in one buffer, and
    // the plan keeps only the digest of the new text.
    {
      CutCfg cut;
      try {
        if (std::optional<std::string> stored = fs_.LookUp(cfg.source, false)) {
          cfg.source = JoinPath(a.Folder, *stored);
        }
        cut = plan_.alsoRemoved.empty()
                  ? ReadCutCfg(fs_, cfg.source, a.SectionText, plan_.sectionOccurrence)
                  : ReadCutCfg(fs_, cfg.source, PlannedSections(plan_));
      } catch (const FileSystemError& error) {
        plan_.blocker = "aircraft.cfg cannot be read: " + error.reason();
        return;
      }
      plan_.cfgEncoding = cut.encoding;
      if (!cut.holdsSection) {
        const std::string which =
            cut.missing == 0 ? "this variant" : QuotedTitles({Member(cut.missing).Title});
        plan_.blocker = "aircraft.cfg no longer holds the section of " + which +
                        " (it changed since the list was built)";
        return;
      }
      plan_.sectionPosition = cut.sectionPosition;
      for (std::size_t m = 1; m < VariantCount(); ++m) {
        plan_.alsoRemoved[m - 1].sectionPosition = cut.sectionPositions[m];
      }
      if (plan_.rewriteCfg && scope_ == PlanScope::kWhole) {
        plan_.newCfgDigest = RenumberedDigest(cut.text);
      }
    }
    const std::string wanted = JoinPath(plan_.backupFolder, "aircraft.cfg");
    try {
      cfg = Backup(cfg.source, wanted);
    } catch (const FileSystemError& error) {
      cfg.backup = wanted;
      plan_.blocker =
          "whether aircraft.cfg has a backup copy already cannot be told: " + error.path() + ": " +
          error.reason();
    }
  }

  // How many rows before `row` hold the same section in the same folder.
  std::size_t OccurrenceOf(std::size_t row) const {
    const AircraftEntry& a = inventory_.AircraftTable()[row];
    std::size_t occurrence = 0;
    for (const std::size_t i : index_.RowsIn(a.Folder)) {
      if (i < row && inventory_.AircraftTable()[i].SectionText == a.SectionText) {
        ++occurrence;
      }
    }
    return occurrence;
  }

  void PlanPartFile(const PartRow& row, const AircraftEntry& a,
                    const std::vector<std::string>& sharedWith) {
    const std::string& value = a.*row.value;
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
      } else if (const PlannedPart* earlier = SameFile(plan_, part.name)) {
        Keep(part, KeepReason::kSameFile, std::string(PartOf(earlier->kind).name));
      }
    }
    if (part.keepReason != KeepReason::kNone) {
      plan_.parts.push_back(std::move(part));
      return;
    }
    const std::string& folder = Selected().Folder;
    part.backup = JoinPath(plan_.backupFolder, part.name);
    try {
      if (std::optional<std::string> stored = fs_.LookUp(JoinPath(folder, part.name), false)) {
        part.source = JoinPath(folder, *stored);
      }
    } catch (const FileSystemError& error) {
      Keep(part, KeepReason::kLookUpFailed, error.reason());
      plan_.partUnread = true;
    }
    if (part.keepReason == KeepReason::kNone && part.source.empty()) {
      KeepMissing(part);
    }
    if (part.keepReason == KeepReason::kNone) {
      try {
        part.files.push_back(Backup(part.source, part.backup));
        part.backup = part.files.back().backup;
      } catch (const FileSystemError& error) {
        Keep(part, KeepReason::kReadFailed, error.path() + ": " + error.reason());
        plan_.partUnread = true;
      }
    }
    part.remove = part.keepReason == KeepReason::kNone;
    plan_.parts.push_back(std::move(part));
  }

  // Keeps a part folder that a borrower that stays borrows. When the aircraft folder goes, a
  // borrower inside it stays only inside a spared folder; otherwise only one inside the part
  // folder itself goes with it.
  void KeepIfBorrowed(const PartRow& row, const std::string& path, PlannedPart& part) {
    const std::vector<Borrowing>& borrowings = BorrowingsOf(inventory_, row);
    if (borrowings.empty()) {
      return;
    }
    if (!sparesUnknown_.empty()) {
      Keep(part, KeepReason::kBorrowingUnknown, sparesUnknown_);
      plan_.partUnread = true;
      return;
    }
    try {
      const PlacedFolders* placed = PlacedBorrowingsOf(placed_, row);
      const bool borrowed =
          FolderGoes()
              ? KeptByBorrower(relations_, borrowings, path, Selected().Folder, spared_, placed)
              : KeptByBorrower(relations_, borrowings, path, path, {}, placed);
      if (borrowed) {
        Keep(part, BorrowedKindOf(row)->keepReason);
      }
    } catch (const FileSystemError& error) {
      Keep(part, KeepReason::kBorrowingUnknown, error.path() + ": " + error.reason());
      plan_.partUnread = true;
    }
  }

  // `selected`: the part is the selected variant's, whose exclusive parts the plan records.
  void PlanPartFolder(const PartRow& row, const AircraftEntry& a,
                      const std::vector<std::string>& sharedWith, bool selected) {
    const std::string& value = a.*row.value;
    PlannedPart part;
    part.kind = row.kind;
    part.name = PartEntryName(row, value);
    const std::string& folder = Selected().Folder;
    if (!KeepForTheValue(part, value, sharedWith)) {
      KeepIfBorrowed(row, JoinPath(folder, part.name), part);
      // A folder another aircraft borrows is no more this variant's alone.
      if (selected) {
        plan_.exclusive[PartIndex(row.kind)] = part.keepReason == KeepReason::kNone;
      }
    }
    if (part.keepReason != KeepReason::kNone) {
      plan_.parts.push_back(std::move(part));
      return;
    }
    part.backup = JoinPath(plan_.backupFolder, part.name);
    try {
      if (std::optional<std::string> stored = fs_.LookUp(JoinPath(folder, part.name), true)) {
        const std::string source = JoinPath(folder, *stored);
        if (fs_.IsLink(source)) {
          Keep(part, KeepReason::kLink);
        } else if (!(fs_.GetAttributes(source) & kAttrDirectory)) {
          Keep(part, KeepReason::kNotAFolder);
        } else {
          part.source = source;
          // Hidden files too: they are the part's as much as the others.
          for (const DirEntry& entry : fs_.List(source, "*.*", ListFilter::kWithHidden)) {
            if (IsTempName(entry.name)) {
              continue;  // left by a copy of the program that stopped half-way: phase 1 takes it
            }
            part.files.push_back(Backup(JoinPath(source, entry.name),
                                        JoinPath(part.backup, entry.name), entry.isLink));
          }
        }
      } else {
        KeepMissing(part);
      }
    } catch (const FileSystemError& error) {
      Keep(part, KeepReason::kReadFailed, error.reason());
      plan_.partUnread = true;
      part.files.clear();
      part.source.clear();
    }
    // A missing folder still gets its (empty) backup folder, as it always has.
    part.remove = part.keepReason == KeepReason::kNone || part.keepReason == KeepReason::kMissing;
    plan_.parts.push_back(std::move(part));
  }

  // A name Wine takes for a device is not found under Wine whether or not such a file is there:
  // the plan says why.
  void KeepMissing(PlannedPart& part) {
    if (!DeviceNameOf(part.name).empty()) {
      Keep(part, KeepReason::kWineCannotOpen, WhyWineCannotOpenName(part.name));
    } else {
      Keep(part, KeepReason::kMissing);
    }
  }

  void PlanWineUnopenable() {
    plan_.wineCannotOpen = EntriesWineCannotOpen(fs_, Selected());
    for (const SetVariant& also : plan_.alsoRemoved) {
      for (UnopenableEntry& entry : EntriesWineCannotOpen(fs_, also.aircraft)) {
        plan_.wineCannotOpen.push_back(std::move(entry));
      }
    }
    const auto add = [this](const std::string& path) {
      std::string reason = fs_.WhyWineCannotOpen(path);
      if (!reason.empty()) {
        plan_.wineCannotOpen.push_back({path, std::move(reason)});
      }
    };
    for (const PlannedGauge& gauge : plan_.gauges) {
      if (gauge.remove) {
        add(gauge.file.source);
      }
    }
    for (const PlannedFile& file : plan_.leftoverFiles) {
      add(file.source);
    }
  }

  void PlanGauges(const GaugeUseIndex& others, std::unordered_set<std::string>& seen) {
    if (gaugePanels_.empty()) {
      plan_.noGaugeQuestionReason = firstNoGauges_;
      return;
    }
    // What an unread panel.cfg names is unknown: any gauge may be one of its.
    if (!inventory_.Unreadable().empty()) {
      std::string unread;
      for (const UnreadEntry& entry : inventory_.Unreadable()) {
        unread += (unread.empty() ? "" : ", ") + entry.path + " (" + entry.reason + ")";
      }
      plan_.noGaugeQuestionReason =
          "these could not be read, so another panel may name its gauges: " + unread;
      return;
    }
    plan_.askGauges = true;
    for (const PanelEntry* panel : gaugePanels_) {
      PlanGaugesOf(*panel, others, seen);
    }
  }

  void PlanGaugesOf(const PanelEntry& panel, const GaugeUseIndex& others,
                    std::unordered_set<std::string>& seen) {
    const std::string gaugeBackup = JoinPath(plan_.backupFolder, "Gauges");
    for (const std::string& entry : SplitLines(panel.GaugeList)) {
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
      } else if (folders_.GaugesFolder.empty()) {
        Keep(gauge, KeepReason::kMissing);
      } else {
        try {
          if (std::optional<std::string> stored =
                  fs_.LookUp(JoinPath(folders_.GaugesFolder, name), false)) {
            gauge.file =
                Backup(JoinPath(folders_.GaugesFolder, *stored), JoinPath(gaugeBackup, *stored));
            gauge.remove = true;
          } else {
            Keep(gauge, KeepReason::kMissing);
          }
        } catch (const FileSystemError& error) {
          Keep(gauge, KeepReason::kLookUpFailed, error.reason());
        }
      }
      plan_.gauges.push_back(std::move(gauge));
    }
  }

  // Phase 7: whether the folder goes, and what in it stays.
  void PlanFolder() {
    const std::string& folder = Selected().Folder;
    if (!FolderGoes()) {
      plan_.keepFolderReason = "other variants stay in it";
      return;
    }
    if (!sparesUnknown_.empty()) {
      plan_.keepFolderReason = "what in it other aircraft need cannot be told: " + sparesUnknown_;
      return;
    }
    if (plan_.partUnread) {
      plan_.keepFolderReason = "some of its parts could not be read, so they have no backup copy";
      return;
    }
    if (plan_.backupFolder.empty()) {
      plan_.keepFolderReason = "it does not lie below the Aircraft folder";
      return;
    }
    try {
      if (fs_.IsLink(folder)) {
        plan_.keepFolderReason = "it is a link";
        return;
      }
      for (const BorrowedKind& kind : kBorrowedKinds) {
        if (KeptByBorrower(relations_, BorrowingsOf(inventory_, PartOf(kind.kind)), folder, folder,
                           spared_, PlacedBorrowingsOf(placed_, PartOf(kind.kind)))) {
          plan_.keepFolderReason = kind.folderReason;
          return;
        }
      }
      // Emptying it would take every backup copy this removal has just made.
      if (relations_.IsSameOrBelow(folders_.AppFolder, folder)) {
        plan_.keepFolderReason = "the program's working folders lie in it";
        return;
      }
      plan_.sparedFolders = spared_;
      PlanLeftovers();
    } catch (const FileSystemError& error) {
      plan_.keepFolderReason = "cannot be read: " + error.path() + ": " + error.reason();
      plan_.sparedFolders.clear();
      plan_.leftoverFiles.clear();
      return;
    }
    plan_.removeFolder = true;
  }

  // Every file phase 7 would find that no earlier step moves, with its copy.
  void PlanLeftovers() {
    std::unordered_set<std::string> moved = {plan_.cfgFile.source};
    for (const PlannedPart& part : plan_.parts) {
      for (const PlannedFile& file : part.files) {
        moved.insert(file.source);
      }
    }
    const std::string& folder = Selected().Folder;
    for (const std::string& path :
         FilesInFolderTree(fs_, folder, plan_.SparedPaths(), relations_)) {
      if (moved.count(path) == 0 && !IsTempName(path.substr(path.rfind(kSep) + 1))) {
        plan_.leftoverFiles.push_back(
            Backup(path, JoinPath(plan_.backupFolder, path.substr(folder.size() + 1))));
      }
    }
  }

  FileSystem& fs_;
  const ProgramFolders& folders_;
  const PlanIndex& index_;
  const Inventory& inventory_;
  const PlanScope scope_;
  FolderRelations& relations_;
  PlacedInventory* placed_;  // null: the tables are searched
  const std::vector<std::size_t>& setRows_;
  RemovalPlan plan_;
  std::vector<const PanelEntry*> gaugePanels_;  // GaugePanels
  std::string firstNoGauges_;                   // why the first variant's panel offers none
  std::vector<SparedFolder> spared_;
  std::string sparesUnknown_;                     // why the spares could not be worked out
  std::unordered_set<std::string> takenBackups_;  // PathKey texts of the copies planned so far
};

}  // namespace

std::vector<std::string> RemovalPlan::SparedPaths() const {
  std::vector<std::string> paths;
  for (const SparedFolder& spared : sparedFolders) {
    paths.push_back(spared.folder);
  }
  return paths;
}

std::vector<std::size_t> RemovalPlan::Rows() const {
  std::vector<std::size_t> rows = {row};
  for (const SetVariant& also : alsoRemoved) {
    rows.push_back(also.row);
  }
  return rows;
}

void RemovalPlan::SetRows(const std::vector<std::size_t>& rows) {
  row = rows.front();
  for (std::size_t i = 1; i < rows.size() && i <= alsoRemoved.size(); ++i) {
    alsoRemoved[i - 1].row = rows[i];
  }
}

const std::string& RemovalPlan::VariantTitle(std::size_t n) const {
  return n == 0 ? selectedAircraft.Title : alsoRemoved[n - 1].aircraft.Title;
}

RemovalPlan PlanRemoval(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                        std::size_t listIndex) {
  const std::vector<std::size_t> setRows = {inventory.ListRows()[listIndex]};
  // One plan: placing every folder of the inventory first would cost more than it saves.
  FolderRelations relations(fs);
  return Planner(fs, folders, PlanIndex(inventory), relations, nullptr, PlanScope::kWhole, setRows)
      .Plan(listIndex);
}

RemovalPlan PlanRemoval(FileSystem& fs, const ProgramFolders& folders, const PlanIndex& index,
                        PlanContext& context, std::size_t listIndex, PlanScope scope) {
  const std::vector<std::size_t> setRows = {index.inventory().ListRows()[listIndex]};
  return Planner(fs, folders, index, context.relations, &context.placed, scope, setRows)
      .Plan(listIndex);
}

std::vector<RemovalPlan> PlanFolderRemovals(FileSystem& fs, const ProgramFolders& folders,
                                            const Inventory& inventory,
                                            const std::vector<std::vector<std::size_t>>& groups) {
  std::vector<std::size_t> setRows;
  for (const std::vector<std::size_t>& lines : groups) {
    for (const std::size_t line : lines) {
      setRows.push_back(inventory.ListRows()[line]);
    }
  }
  std::sort(setRows.begin(), setRows.end());
  // Every folder's parts first: which gauges only the set's panels name is known only then.
  const PlanIndex index(inventory);
  FolderRelations relations(fs);
  std::vector<std::unique_ptr<Planner>> planners;
  std::unordered_set<std::string> going;
  for (const std::vector<std::size_t>& lines : groups) {
    planners.push_back(std::make_unique<Planner>(fs, folders, index, relations, nullptr,
                                                 PlanScope::kWhole, setRows));
    planners.back()->PlanParts(lines);
    planners.back()->GaugePanels(going);
  }
  const GaugeUseIndex others = OtherPanelsGauges(inventory, going);
  std::unordered_set<std::string> seen;
  std::vector<RemovalPlan> plans;
  for (const std::unique_ptr<Planner>& planner : planners) {
    plans.push_back(planner->Finish(others, seen));
  }
  return plans;
}

}  // namespace hb
