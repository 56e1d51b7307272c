// RemovalPlan: everything one removal will do, worked out before anything changes, so the
// confirmation box can show it and hbroom remove --dry-run can print it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "inventory/part_kind.h"
#include "inventory/wine_unopenable_entries.h"
#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "platform/folder_relations.h"
#include "removal/borrowed_folders.h"
#include "removal/keep_reason.h"
#include "removal/plan_index.h"
#include "simcfg/aircraft_entry.h"
#include "simcfg/text_encoding.h"

namespace hb {

// A file that goes: first copied to `backup`, deleted only once that copy succeeded. The backup
// never replaces a different file (ChooseBackupTarget).
struct PlannedFile {
  std::string source;
  std::string backup;
  // A different file holds the wanted name in the backup folder: the copy takes a numbered one.
  bool numbered = false;
  // `backup` holds the same bytes already: no second copy is made.
  bool alreadyThere = false;
  // `source` is a symbolic link: its backup holds the bytes it leads to, so it comes back as a
  // plain file, and the link itself goes.
  bool link = false;

  bool operator==(const PlannedFile&) const = default;
};

// One of the part steps: the flight model, the checklist files, or a part folder.
struct PlannedPart {
  PartKind kind = PartKind::kSim;
  std::string name;     // the name in the aircraft folder as the value builds it (PartEntryName)
  bool remove = false;  // backed up and deleted
  KeepReason keepReason = KeepReason::kNone;
  std::string keepDetail;  // what the reason's text names
  std::string source;      // the entry as found on disk; empty when missing
  std::string backup;      // the copy of a file, or the backup folder of a part folder
  // What the step moves: the part file itself, or the files of the part folder.
  std::vector<PlannedFile> files;
  // Which variant of the plan names it: 0 the selected one, n its alsoRemoved[n - 1].
  std::size_t variant = 0;

  bool IsFolder() const { return PartOf(kind).IsFolder(); }
  std::string KeepText() const { return KeepReasonText(keepReason, keepDetail); }
  bool operator==(const PlannedPart&) const = default;
};

struct PlannedGauge {
  std::string entry;  // as the panel's gauge list holds it
  bool remove = false;
  KeepReason keepReason = KeepReason::kNone;
  std::string keepDetail;
  PlannedFile file;

  std::string KeepText() const { return KeepReasonText(keepReason, keepDetail); }
  bool operator==(const PlannedGauge&) const = default;
};

// Another variant of the selected one's folder that goes in the same removal.
struct SetVariant {
  std::size_t row = 0;
  AircraftEntry aircraft;
  PanelEntry panel;
  std::size_t sectionOccurrence = 0;
  std::size_t sectionPosition = 0;
  bool operator==(const SetVariant&) const = default;
};

struct RemovalPlan {
  std::size_t row = 0;  // the AircraftTable row of the selected list line
  AircraftEntry selectedAircraft;
  PanelEntry selectedPanel;  // its panel's row; empty when the walk did not read one
  // Temp_Path and the aircraft folder's path below Aircraft; empty when it lies elsewhere.
  std::string backupFolder;
  // When not empty the removal cannot go ahead safely and stops with its error message.
  std::string blocker;

  // For each part, whether the selected variant alone uses it.
  std::array<bool, kPartCount> exclusive{};
  std::vector<std::string> otherVariants;  // titles of the other variants in the folder

  // The aircraft.cfg as found on disk and its copy. The first copy, made before any removal
  // from the folder, is never replaced: a later text that differs gets a numbered copy beside it.
  PlannedFile cfgFile;
  bool rewriteCfg = false;            // other variants stay: cut the section and renumber
  std::size_t sectionOccurrence = 0;  // which copy of SectionText in the file is this row's
  std::size_t sectionPosition = 0;    // how many aircraft sections stand before it
  // The text phase 3 writes beside it, when rewritten, known by its size and SHA-256: as large
  // as the file, it is made again when it is written (NewCfgText, cfg_rewrite.h).
  FileDigest newCfgDigest;
  TextEncoding cfgEncoding =
      TextEncoding::kCodePage;  // its byte-order mark: the form it is written in

  std::vector<PlannedPart> parts;  // in the order they are carried out
  // The other variants of the folder removed along with the selected one, in list order: their
  // sections go in the same rewrite, their parts are planned after its. Empty for one variant.
  std::vector<SetVariant> alsoRemoved;

  bool askGauges = false;
  std::string noGaugeQuestionReason;
  std::vector<PlannedGauge> gauges;  // what the gauge question decides about

  // A part could not be looked at: what of it phase 7 would find is then unknown.
  bool partUnread = false;
  bool removeFolder = false;  // phase 7: the folder and what no variant names go
  std::string keepFolderReason;
  // What phase 7 finds in the folder besides the parts, each backed up below the backup folder
  // by its path below the aircraft folder before the folder is emptied.
  std::vector<PlannedFile> leftoverFiles;
  // The sub-folders phase 7 leaves, as FolderRelations resolves them, and why.
  std::vector<SparedFolder> sparedFolders;
  // The variant's entries, the gauges offered and the leftover files that Wine cannot open: the
  // plan treats them as any others, and says that the simulator cannot use them.
  std::vector<UnopenableEntry> wineCannotOpen;

  bool Exclusive(PartKind kind) const { return exclusive[PartIndex(kind)]; }
  // The AircraftTable rows of the plan's variants, the selected one first; and the same set
  // again, as rows of another build of the inventory.
  std::vector<std::size_t> Rows() const;
  void SetRows(const std::vector<std::size_t>& rows);
  // The title of the variant `n` of the plan, as PlannedPart::variant counts them.
  const std::string& VariantTitle(std::size_t n) const;
  // The folders of sparedFolders alone, as the folder tree takes them.
  std::vector<std::string> SparedPaths() const;
  // Every field alike: the same removal, worked out from the same disk.
  bool operator==(const RemovalPlan&) const = default;
};

// Works out the removal of the variant behind list line `listIndex` (0-based). Reads the disk
// but changes nothing; a failed read is recorded in the plan, never thrown. Every "the same
// folder" and "below that folder" it asks goes through one FolderRelations.
RemovalPlan PlanRemoval(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                        std::size_t listIndex);

// How much of a plan to work out. kWhatGoes is what the space a removal frees needs, which files
// and folders the removal deletes, and leaves out the rest: each file's backup is the name it
// wants (no numbered name, no look into the backup folder), and there is no digest of the new
// aircraft.cfg, no gauge and no entry Wine cannot open. Such a plan is for telling, never for
// carrying out.
enum class PlanScope { kWhole, kWhatGoes };

// What the plans of one thread against one inventory share while the disk does not change: one
// FolderRelations, and the inventory's folders placed once for every thread, so that the
// folders every plan asks about (the borrowed ones, the aircraft folders that may lie in its
// folder) are looked at once.
struct PlanContext {
  PlanContext(FileSystem& fs, PlacedInventory& placed) : relations(fs), placed(placed) {}

  FolderRelations relations;
  PlacedInventory& placed;
};

// PlanRemoval with the inventory looked up through `index` and the disk through `context`, each
// made once for many plans. `context` is of `fs` and `index`'s inventory, and of one thread at
// a time.
RemovalPlan PlanRemoval(FileSystem& fs, const ProgramFolders& folders, const PlanIndex& index,
                        PlanContext& context, std::size_t listIndex,
                        PlanScope scope = PlanScope::kWhole);

// The plan as the confirmation box shows it behind "Show Details...".
std::string RenderPlanText(const RemovalPlan& plan);

}  // namespace hb
