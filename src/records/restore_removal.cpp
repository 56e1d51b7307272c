// RestoreRemoval, RecoverRemoval and the offer made at start-up.
#include "records/restore_removal.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_set>

#include "app/changing_command.h"
#include "app/skipped_operation.h"
#include "inventory/build_inventory.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/temp_name.h"
#include "records/cfg_text.h"
#include "records/file_mark.h"
#include "records/record_bounds.h"
#include "records/record_steps.h"
#include "records/removal_journal.h"
#include "records/step_executor.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"
#include "simcfg/cfg_value.h"

namespace hb {

namespace {

// Runs `work` as a changing command; kBusy when another copy holds the lock. Once steps were
// carried out, done or not, `inventory` is rebuilt (unless null: a recovery at start-up leaves
// that to the build that follows it).
template <typename Work>
RestoreOutcome Locked(FileSystem& fs, const ProgramFolders& folders, Inventory* inventory,
                      Frontend& frontend, Work&& work) {
  ChangingCommand command;
  command.failureText = texts::kRestoreError;
  if (inventory != nullptr) {
    command.rebuild = [&] {
      BuildInventory(fs, folders, *inventory, frontend);
      OfferUnusedGaugeSweep(fs, folders, *inventory, frontend);
    };
  }
  RestoreOutcome outcome = RestoreOutcome::kFailed;
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, command, [&] {
    outcome = work();
    return outcome == RestoreOutcome::kDone || outcome == RestoreOutcome::kFailedPartWay;
  });
  return run == ChangeRun::kBusy ? RestoreOutcome::kBusy : outcome;
}

// A program that stopped half-way may have left a temporary file of a copy or a replacement
// where the record's steps work; under the lock no other copy is using one.
void RemoveStaleTempFilesOf(FileSystem& fs, const StoredRecord& stored) {
  std::unordered_set<std::string> folders = {ParentFolder(stored.path),
                                             stored.record.aircraftFolder};
  for (const RecordStep& step : stored.record.steps) {
    for (const std::string* path : {&step.from, &step.to}) {
      if (!path->empty()) {
        folders.insert(ParentFolder(*path));
      }
    }
  }
  for (const std::string& folder : folders) {
    RemoveStaleTempFiles(fs, folder);
  }
}

std::vector<std::string> ConflictsOf(FileSystem& fs, const std::vector<RecordStep>& steps) {
  std::vector<std::string> conflicts;
  for (const RecordStep& step : steps) {
    for (std::string& line : StepConflicts(fs, step)) {
      conflicts.push_back(std::move(line));
    }
  }
  return conflicts;
}

MessageDetail NotesDetail(const std::vector<std::string>& notes) {
  MessageDetail detail;
  detail.lines = notes;
  return detail;
}

MessageDetail RefusalDetail(const RestorePlan& plan) {
  MessageDetail detail;
  if (!plan.refusal.empty()) {
    detail.summary = plan.refusal;
  } else {
    detail.summary = "These files stand in the way:";
    detail.lines = plan.conflicts;
  }
  return detail;
}

// Saves `stored`; a failure becomes a line of `notes`.
void SaveNoting(FileSystem& fs, const StoredRecord& stored, std::vector<std::string>& notes) {
  try {
    SaveRecord(fs, stored);
  } catch (const FileSystemError& error) {
    notes.push_back("The record " + error.path() + " cannot be written: " + error.reason());
  }
}

// Writes the executor's record; a failure becomes a line of `notes`.
void SaveNoting(StepExecutor& executor, std::vector<std::string>& notes) {
  try {
    executor.Save();
  } catch (const FileSystemError& error) {
    notes.push_back("The record " + error.path() + " cannot be written: " + error.reason());
  }
}

// The record's restore has undone it; the record a restore undid stands again.
void MarkRestored(FileSystem& fs, RecordListing& listing, StoredRecord& target,
                  const std::string& by, std::vector<std::string>& notes) {
  target.record.state = RecordState::kRestored;
  target.record.restoredBy = by;
  SaveNoting(fs, target, notes);
  if (target.record.kind == RecordKind::kRestore) {
    if (StoredRecord* undone = FindRecord(listing, target.record.of)) {
      undone->record.state = RecordState::kComplete;
      undone->record.restoredBy.clear();
      // A restore of one variant undone: that variant is removed again.
      for (RecordVariant& variant : undone->record.variants) {
        if (variant.restoredBy == target.record.id) {
          variant.restoredBy.clear();
        }
      }
      SaveNoting(fs, *undone, notes);
    }
  }
}

// The variant `v` of the set `target` is back, restored by `by`; the record is restored whole
// once all of its variants are.
void MarkVariantRestored(FileSystem& fs, StoredRecord& target, std::size_t v, const std::string& by,
                         std::vector<std::string>& notes) {
  target.record.variants[v].restoredBy = by;
  const bool all =
      std::all_of(target.record.variants.begin(), target.record.variants.end(),
                  [](const RecordVariant& variant) { return !variant.restoredBy.empty(); });
  if (all) {
    target.record.state = RecordState::kRestored;
    target.record.restoredBy = by;
  }
  SaveNoting(fs, target, notes);
}

// Carries out the steps of `stored` that are not done, the record written in batches. On a failure
// the record is left as it stands and the error message names what failed; with `skips` (a
// finish of a removal), an operation that fails, other than aircraft.cfg's, is noted there and
// its step left undone, as the removal itself goes on past it.
bool CarryOut(FileSystem& fs, StoredRecord& stored, Frontend& frontend,
              std::vector<std::string>& notes, SkipLog* skips = nullptr) {
  frontend.ShowProgress();
  frontend.SetProgressRange(0, int(stored.record.steps.size()));
  frontend.SetStatus(texts::kPhaseRestoring);
  // Marks are written in batches, as the removal writes them: one a stop left unwritten is one
  // the disk shows, and the recovery's SettleSteps finds it there.
  StepExecutor executor(fs, stored, Marking::kBatched);
  for (RecordStep& step : stored.record.steps) {
    if (!step.done) {
      frontend.SetCurrentItem(step.to);
      std::string failure;
      try {
        if (std::optional<std::string> note = executor.CarryOut(step)) {
          notes.push_back(*note);
        }
      } catch (const FileSystemError& error) {
        // The copy of aircraft.cfg and its change stop a removal; what follows them does not.
        if (skips != nullptr && step.kind != StepKind::kCopy && step.kind != StepKind::kWriteCfg) {
          skips->Note(error);
          frontend.StepProgress();
          continue;
        }
        failure = error.operation() + " " + error.path() + ": " + error.reason();
      } catch (const StepConflict& conflict) {
        failure = conflict.detail;
      }
      if (!failure.empty()) {
        SaveNoting(executor, notes);  // what was done before it, in the record the message names
        frontend.CloseProgress();
        MessageDetail detail = DetailLines(failure);
        detail.lines.push_back("What was done before it is in the record " + stored.path +
                               ", so it can be undone.");
        detail.lines.insert(detail.lines.end(), notes.begin(), notes.end());
        frontend.ReportError(texts::kRestoreError, detail);
        return false;
      }
    }
    frontend.StepProgress();
  }
  for (std::string& note : executor.GiveBackFolderAttributes()) {
    notes.push_back(std::move(note));
  }
  SaveNoting(executor, notes);  // the folders moved into flushed with it
  frontend.CloseProgress();
  return true;
}

// Undoes `plan.target` under a new record of its own. The plan's conflicts were checked.
RestoreOutcome Undo(FileSystem& fs, RecordListing& listing, RestorePlan& plan, Frontend& frontend) {
  StoredRecord restore;
  RemovalRecord& r = restore.record;
  const std::time_t now = std::time(nullptr);
  r.id = NewRecordId(now, listing);
  r.created = RecordTime(now);
  r.kind = RecordKind::kRestore;
  r.title = plan.target.record.title;
  r.simFolder = plan.target.record.simFolder;
  r.aircraftFolder = plan.target.record.aircraftFolder;
  r.cfgPath = plan.target.record.cfgPath;
  r.section = plan.target.record.section;
  r.sectionPosition = plan.target.record.sectionPosition;
  r.variants = plan.target.record.variants;
  if (plan.variant) {
    // The restore of one variant is a record of that variant alone.
    const RecordVariant& variant = plan.target.record.variants[*plan.variant];
    r.title = variant.title;
    r.aircraftFolder = variant.aircraftFolder;
    r.cfgPath = variant.cfgPath;
    r.section = variant.section;
    r.sectionPosition = variant.sectionPosition;
    r.variants.clear();
  }
  r.of = plan.target.record.id;
  r.steps = plan.steps;
  restore.path = JoinPath(ParentFolder(plan.target.path), r.id + ".json");
  try {
    KeepTexts(fs, restore.path, r.steps);
    SaveRecord(fs, restore);
  } catch (const FileSystemError& error) {
    frontend.ReportError(texts::kRestoreError,
                         DetailLines("The record of the restore cannot be written: " +
                                     error.path() + ": " + error.reason()));
    return RestoreOutcome::kRefused;
  }
  std::vector<std::string> notes;
  const bool carried = CarryOut(fs, restore, frontend, notes);
  RestoreOutcome outcome = RestoreOutcome::kFailedPartWay;
  if (carried) {
    r.state = RecordState::kComplete;
    SaveNoting(fs, restore, notes);
    if (StoredRecord* target = FindRecord(listing, plan.target.record.id)) {
      if (plan.variant) {
        MarkVariantRestored(fs, *target, *plan.variant, r.id, notes);
      } else {
        MarkRestored(fs, listing, *target, r.id, notes);
      }
    }
    frontend.Inform(texts::kRestoreCompleted, NotesDetail(notes));
    outcome = RestoreOutcome::kDone;
  } else {
    r.state = RecordState::kStopped;
    SaveNoting(fs, restore, notes);
  }
  return outcome;
}

// The record `id` of `listing` as the plan's target, or why it cannot be undone (a record cut
// short is only recovered, `cutShort`, and one that was not cut short is not). A record cut
// short has its steps settled against the disk.
RestorePlan TargetOf(FileSystem& fs, const ProgramFolders& folders, RecordListing& listing,
                     const std::string& id, bool cutShort) {
  RestorePlan plan;
  StoredRecord* target = FindRecord(listing, id);
  if (target == nullptr) {
    plan.refusal = "No removal record has the id " + id + ".";
    return plan;
  }
  plan.target = *target;
  const RecordState state = target->record.state;
  if (state == RecordState::kRestored) {
    plan.refusal =
        "The record " + id + " was restored already, by " + target->record.restoredBy + ".";
    return plan;
  }
  if ((state == RecordState::kInProgress) != cutShort) {
    plan.refusal = cutShort ? "The record " + id + " was not cut short."
                            : CutShortText(target->record) +
                                  " Finish it or roll it back first (hbroom recover).";
    return plan;
  }
  if (!target->record.simFolder.empty() &&
      !FolderRelations(fs).Same(target->record.simFolder, folders.SimFolder)) {
    plan.refusal = "The record " + id + " was made for the simulator folder " +
                   target->record.simFolder + ", not " + folders.SimFolder + ".";
    return plan;
  }
  plan.refusal = StrayStep(fs, BoundsOf(*target, folders), target->record.steps);
  if (!plan.refusal.empty()) {
    return plan;
  }
  if (cutShort) {
    SettleSteps(fs, plan.target.record.steps);
  }
  return plan;
}

// The steps that undo the plan's target, and what stands in their way.
// A gauge that a stop caught between the copy and the deletion of its move stands in both its
// places with the same bytes: undoing the move deletes the copy, first, as the last step tried.
std::vector<RecordStep> HalfMovedCopies(FileSystem& fs, const RemovalRecord& record) {
  std::vector<RecordStep> copies;
  for (const RecordStep& step : record.steps) {
    if (step.done || step.kind != StepKind::kMove || !step.BytesKnown()) {
      continue;
    }
    try {
      if (MarkOf(fs, step.to, step) == RecordedMark(step) &&
          MarkOf(fs, step.from, step) == RecordedMark(step)) {
        RecordStep copy = step;
        copy.kind = StepKind::kDelete;
        copies.insert(copies.begin(), copy);
      }
    } catch (const FileSystemError&) {
      // Not known to stand in both places: the step is not undone, as before.
    }
  }
  return copies;
}

// Whether `path` lies in `folder` or is it, in the spelling both came from.
bool InOrIsFolder(const std::string& path, const std::string& folder) {
  return path == folder ||
         (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
          (path[folder.size()] == '/' || path[folder.size()] == '\\'));
}

// The entries of the parts `section` names in `folder`, lower-cased.
std::vector<std::string> PartPaths(const std::string& folder, const std::string& section) {
  std::vector<std::string> paths;
  for (const PartRow& part : kNamedParts) {
    paths.push_back(
        ToLower(JoinPath(folder, PartEntryName(part, GetCfgValue(section, part.name)))));
  }
  return paths;
}

bool InAnyOf(const std::string& path, const std::vector<std::string>& entries) {
  const std::string lower = ToLower(path);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return InOrIsFolder(lower, entry); });
}

// The undo steps of one variant of a set: those of its aircraft folder but the parts only the
// variants still removed with it name, and the gauges, which a panel of it may name. Its
// aircraft.cfg gets its section alone: added to the file that stands, or, where the file went, the
// file as it was without the sections still removed with it.
void KeepVariantSteps(FileSystem& fs, RestorePlan& plan) {
  const RemovalRecord& record = plan.target.record;
  const RecordVariant& variant = record.variants[*plan.variant];
  const std::vector<std::string> mine = PartPaths(variant.aircraftFolder, variant.section);
  std::vector<std::string> theirs;
  for (const RecordVariant& other : record.variants) {
    if (&other != &variant && other.aircraftFolder == variant.aircraftFolder &&
        other.restoredBy.empty()) {
      for (std::string& path : PartPaths(other.aircraftFolder, other.section)) {
        theirs.push_back(std::move(path));
      }
    }
  }
  std::vector<RecordStep> kept;
  for (RecordStep& step : plan.steps) {
    if (step.kind == StepKind::kWriteCfg) {
      if (step.to != variant.cfgPath) {
        continue;
      }
      step.appendOnChange = false;
      if (CurrentDigest(fs, step.to)) {
        std::string bytes = fs.ReadFile(step.to);
        step.after = InlineText(WithSectionAdded(bytes, variant.section));
        step.before = InlineText(std::move(bytes));
      } else {
        std::vector<std::string> others;
        for (const RecordVariant& other : record.variants) {
          if (&other != &variant && other.cfgPath == variant.cfgPath && other.restoredBy.empty()) {
            others.push_back(other.section);
          }
        }
        // Alone in it of the set, the variant gets the file back as it was, byte for byte.
        if (!others.empty()) {
          step.after = InlineText(WithSectionsCut(TextBytes(fs, *step.after), others));
        }
        step.before.reset();
      }
    } else if (!step.gauge && (!InOrIsFolder(step.to, variant.aircraftFolder) ||
                               (InAnyOf(step.to, theirs) && !InAnyOf(step.to, mine)))) {
      continue;
    }
    kept.push_back(std::move(step));
  }
  plan.steps = std::move(kept);
}

void PlanUndoSteps(FileSystem& fs, const ProgramFolders& folders, RestorePlan& plan) {
  plan.steps = HalfMovedCopies(fs, plan.target.record);
  for (RecordStep& step : UndoSteps(plan.target.record)) {
    plan.steps.push_back(std::move(step));
  }
  plan.refusal = StrayStep(fs, BoundsOf(plan.target, folders), plan.steps);
  if (!plan.refusal.empty()) {
    return;
  }
  try {
    if (plan.variant) {
      KeepVariantSteps(fs, plan);
    }
    FixCfgSteps(fs, plan.steps, plan.target.record);
  } catch (const FileSystemError& error) {
    plan.conflicts.push_back(error.path() + " cannot be read: " + error.reason());
  } catch (const StepConflict& conflict) {
    plan.conflicts.push_back(conflict.detail);
  }
  plan.refusal = UnusableText(fs, plan.steps);
  if (!plan.refusal.empty()) {
    return;
  }
  for (std::string& line : ConflictsOf(fs, plan.steps)) {
    plan.conflicts.push_back(std::move(line));
  }
}

// The variant titled `title` of the plan's target: the first so titled not back yet, or, for
// a record of one variant of that title, the whole record.
void ChooseVariant(RestorePlan& plan, const std::string& title) {
  const RemovalRecord& record = plan.target.record;
  if (record.variants.empty()) {
    if (record.title != title) {
      plan.refusal = "The record " + record.id + " holds no variant titled \"" + title + "\".";
    }
    return;
  }
  const RecordVariant* restored = nullptr;
  for (std::size_t v = 0; v < record.variants.size(); ++v) {
    const RecordVariant& variant = record.variants[v];
    if (variant.title != title) {
      continue;
    }
    if (variant.restoredBy.empty()) {
      plan.variant = v;
      return;
    }
    restored = &variant;
  }
  plan.refusal = restored != nullptr
                     ? "The variant \"" + title + "\" of the record " + record.id +
                           " was restored already, by " + restored->restoredBy + "."
                     : "The record " + record.id + " holds no variant titled \"" + title + "\".";
}

RestorePlan PlanUndo(FileSystem& fs, const ProgramFolders& folders, RecordListing& listing,
                     const std::string& id, bool cutShort, const std::string& only = {}) {
  RestorePlan plan = TargetOf(fs, folders, listing, id, cutShort);
  if (plan.refusal.empty() && !only.empty()) {
    ChooseVariant(plan, only);
  }
  if (plan.refusal.empty()) {
    PlanUndoSteps(fs, folders, plan);
  }
  return plan;
}

// The plan `make` works out from the records; one they cannot be read for is refused.
template <typename Make>
RestorePlan PlanFromRecords(Make&& make) {
  try {
    return make();
  } catch (const FileSystemError& error) {
    RestorePlan plan;
    plan.refusal = "The removal records cannot be read: " + error.path() + ": " + error.reason();
    return plan;
  }
}

// Says why nothing can be done, when something stands in the way.
bool Refused(const RestorePlan& plan, Frontend& frontend) {
  if (plan.refusal.empty() && plan.conflicts.empty()) {
    return false;
  }
  frontend.ReportError(texts::kRestoreRefused, RefusalDetail(plan));
  return true;
}

}  // namespace

RestorePlan PlanRestore(FileSystem& fs, const ProgramFolders& folders, const std::string& id) {
  RecordListing listing = FindRecords(fs, folders);
  return PlanUndo(fs, folders, listing, id, false);
}

RestorePlan PlanVariantRestore(FileSystem& fs, const ProgramFolders& folders, const std::string& id,
                               const std::string& title) {
  RecordListing listing = FindRecords(fs, folders);
  return PlanUndo(fs, folders, listing, id, false, title);
}

std::vector<std::string> RestoreStepLines(const std::vector<RecordStep>& steps) {
  std::vector<std::string> lines;
  for (const RecordStep& step : steps) {
    switch (step.kind) {
      case StepKind::kBackUp:
        lines.push_back("back up  " + step.from + "  ->  " + step.to);
        break;
      case StepKind::kCopy:
        lines.push_back("copy  " + step.from + "  ->  " + step.to);
        break;
      case StepKind::kMove:
        lines.push_back("move  " + step.from + "  ->  " + step.to);
        break;
      case StepKind::kDelete:
        lines.push_back("delete  " + step.to + "  (its copy stays in " + step.from + ")");
        break;
      case StepKind::kCreateFolder:
        lines.push_back("create folder  " + step.to);
        break;
      case StepKind::kRemoveFolder:
        lines.push_back("remove folder  " + step.to + "  (when empty)");
        break;
      case StepKind::kWriteCfg:
        lines.push_back(std::string(step.after ? "write  " : "delete  ") + step.to +
                        (step.appendOnChange ? "  (or add the section at its end)" : ""));
        break;
    }
  }
  return lines;
}

std::string UndoneRecordText(const RecordListing& listing, const RemovalRecord& record) {
  const char* deed = record.kind == RecordKind::kRemoval ? "removed"
                     : RecordPutBack(listing, record)    ? "put back"
                                                         : "removed again";
  return record.title + " (" + deed + " " + LocalRecordTime(record.created) + ")";
}

RestoreOutcome RestoreRemoval(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                              const std::string& id, bool ask, Frontend& frontend) {
  return RestoreVariant(fs, folders, inventory, id, {}, ask, frontend);
}

RestoreOutcome RestoreVariant(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                              const std::string& id, const std::string& title, bool ask,
                              Frontend& frontend) {
  return Locked(fs, folders, &inventory, frontend, [&] {
    RecordListing listing;
    RestorePlan plan = PlanFromRecords([&] {
      listing = FindRecords(fs, folders);
      return PlanUndo(fs, folders, listing, id, false, title);
    });
    if (Refused(plan, frontend)) {
      return RestoreOutcome::kRefused;
    }
    MessageDetail question;
    question.summary = UndoneRecordText(listing, plan.target.record);
    if (plan.variant) {
      question.summary =
          "\"" + plan.target.record.variants[*plan.variant].title + "\" of " + question.summary;
    }
    question.lines = RestoreStepLines(plan.steps);
    const char* asked =
        RecordPutBack(listing, plan.target.record) ? texts::kAskRemoveAgain : texts::kAskRestore;
    if (ask && !frontend.Ask(asked, question)) {
      frontend.Inform(texts::kCancelled);
      return RestoreOutcome::kCancelled;
    }
    return Undo(fs, listing, plan, frontend);
  });
}

RestoreOutcome RecoverRemoval(FileSystem& fs, const ProgramFolders& folders, Inventory* inventory,
                              const std::string& id, Recovery how, Frontend& frontend) {
  return Locked(fs, folders, inventory, frontend, [&] {
    RecordListing listing;
    RestorePlan plan = PlanFromRecords([&] {
      listing = FindRecords(fs, folders);
      RestorePlan planned = TargetOf(fs, folders, listing, id, true);
      if (!planned.refusal.empty()) {
        return planned;
      }
      RemoveStaleTempFilesOf(fs, *FindRecord(listing, id));
      if (how == Recovery::kRollBack) {
        PlanUndoSteps(fs, folders, planned);
        return planned;
      }
      for (const RecordStep& step : planned.target.record.steps) {
        if (!step.done) {
          planned.steps.push_back(step);
        }
      }
      planned.refusal = UnusableText(fs, planned.steps);
      if (planned.refusal.empty()) {
        planned.conflicts = ConflictsOf(fs, planned.steps);
      }
      return planned;
    });
    if (Refused(plan, frontend)) {
      return RestoreOutcome::kRefused;
    }
    if (how == Recovery::kRollBack) {
      return Undo(fs, listing, plan, frontend);
    }
    StoredRecord& target = *FindRecord(listing, id);
    target.record.steps = plan.target.record.steps;  // settled against the disk
    if (target.record.gaugesAsked) {
      // Stopped before its gauge question was answered: the finish asks it, as the removal
      // would have, before it changes anything.
      MessageDetail detail;
      for (const RecordStep& step : target.record.steps) {
        if (step.gauge) {
          detail.lines.push_back(step.from);
        }
      }
      AnswerGauges(target.record, frontend.Ask(texts::kAskGauges, detail));
    }
    std::vector<std::string> notes;
    SkipLog skips;
    RestoreOutcome outcome = RestoreOutcome::kFailedPartWay;
    const bool removal = target.record.kind == RecordKind::kRemoval;
    if (CarryOut(fs, target, frontend, notes, removal ? &skips : nullptr)) {
      target.record.state = RecordState::kComplete;
      SaveNoting(fs, target, notes);
      if (target.record.kind == RecordKind::kRestore) {
        if (StoredRecord* undone = FindRecord(listing, target.record.of)) {
          MarkRestored(fs, listing, *undone, target.record.id, notes);
        }
      }
      MessageDetail detail = skips.Detail();
      detail.lines.insert(detail.lines.end(), notes.begin(), notes.end());
      frontend.Inform(texts::kRecoveryCompleted, detail);
      outcome = RestoreOutcome::kDone;
    }
    return outcome;
  });
}

std::vector<StoredRecord> UnfinishedRemovals(FileSystem& fs, const ProgramFolders& folders,
                                             RecordsOf which) {
  const RecordListing listing = FindRecords(fs, folders);
  std::vector<StoredRecord> unfinished = UnfinishedRecords(listing);
  std::vector<StoredRecord> out;
  FolderRelations relations(fs);
  for (const StoredRecord& stored : unfinished) {
    // Temp_Path serves every simulator folder: a record made for another one waits for that
    // one, and could not be finished or rolled back from here. An older record, without its
    // folder, is taken to be of this one.
    const std::string& made = stored.record.simFolder;
    if (which == RecordsOf::kThisSimFolder && !made.empty() &&
        !relations.Same(made, folders.SimFolder)) {
      continue;
    }
    bool handledByItsRestore = false;
    for (const StoredRecord& other : unfinished) {
      handledByItsRestore = handledByItsRestore || (other.record.kind == RecordKind::kRestore &&
                                                    other.record.of == stored.record.id);
    }
    if (!handledByItsRestore) {
      out.push_back(stored);
    }
  }
  return out;
}

std::string CutShortText(const RemovalRecord& record) {
  return std::string(record.kind == RecordKind::kRestore ? "The restore" : "The removal") +
         " of \"" + record.title + "\" was cut short (record " + record.id + ").";
}

bool OfferRecovery(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend) {
  std::vector<StoredRecord> unfinished;
  try {
    unfinished = UnfinishedRemovals(fs, folders);
  } catch (const FileSystemError& error) {
    frontend.Warn("The removal records cannot be read: " + error.path() + ": " + error.reason());
    return false;
  }
  for (const StoredRecord& stored : unfinished) {
    const std::string text = CutShortText(stored.record);
    MessageDetail detail;
    detail.summary = text;
    for (const RecordStep& step : stored.record.steps) {
      if (!step.done) {
        detail.lines.push_back(RestoreStepLines({step}).front());
      }
    }
    if (frontend.Ask(text + " " + texts::kAskFinish, detail)) {
      RecoverRemoval(fs, folders, nullptr, stored.record.id, Recovery::kFinish, frontend);
    } else if (frontend.Ask(text + " " + texts::kAskRollBack)) {
      RecoverRemoval(fs, folders, nullptr, stored.record.id, Recovery::kRollBack, frontend);
    }
  }
  return !unfinished.empty();
}

}  // namespace hb
