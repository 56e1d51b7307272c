// RemoveSelectedAircraft: the seven phases of a removal, carried out from its plan.
#include "records/remove_selected_aircraft.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/changing_command.h"
#include "app/quiet_frontend.h"
#include "app/skipped_operation.h"
#include "inventory/build_inventory.h"
#include "inventory/update_inventory.h"
#include "platform/file_digest.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/temp_name.h"
#include "platform/worker_threads.h"
#include "records/cfg_text.h"
#include "records/record_store.h"
#include "records/removal_journal.h"
#include "records/step_conflict.h"
#include "removal/cfg_rewrite.h"
#include "removal/folder_tree.h"
#include "removal/freed_space.h"
#include "removal/removal_plan.h"
#include "removal/removal_set_plan.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"
#include "removal/variant_place.h"
#include "simcfg/text_file.h"

namespace hb {

namespace {

// Ends the removal with its error message. Thrown before the first change, and by the
// aircraft.cfg step, the first change to the aircraft, when it fails.
struct RemovalStopped {
  std::string detail;
};

// Runs `op`; a FileSystemError stops the removal, its detail saying what could not be done.
template <typename Op>
void OrStop(const std::string& what, Op&& op) {
  try {
    op();
  } catch (const FileSystemError& error) {
    throw RemovalStopped{what + ": " + error.path() + ": " + error.reason()};
  }
}

// The list line of the variant of `row` in `fresh`, an inventory built again: the row with the
// same entry, the same number of equal entries before it. Rows before it may come or go.
std::optional<std::size_t> LineOfTheSameVariant(const Inventory& inventory, std::size_t row,
                                                const Inventory& fresh) {
  const AircraftEntry& entry = inventory.AircraftTable()[row];
  std::size_t equalBefore = 0;
  for (std::size_t i = 0; i < row; ++i) {
    equalBefore += inventory.AircraftTable()[i] == entry ? 1 : 0;
  }
  for (std::size_t line = 0; line < fresh.ListRows().size(); ++line) {
    if (fresh.AircraftTable()[fresh.ListRows()[line]] == entry && equalBefore-- == 0) {
      return line;
    }
  }
  return std::nullopt;
}

class Removal {
 public:
  Removal(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
          RemovalSetPlan& set, Frontend& frontend)
      : fs_(fs),
        folders_(folders),
        inventory_(inventory),
        set_(set),
        frontend_(frontend),
        journal_(fs, folders) {}

  // Under the lock no other copy is half-way through a copy or a replacement, so a temporary
  // file of the program's where this removal works was left by one that stopped.
  void RemoveStaleTempFiles() {
    if (!set_.Blocker().empty()) {
      return;  // the removal stops in the next phase, having changed nothing at all
    }
    std::vector<std::string> folders;
    for (RemovalPlan& each : set_.folders) {
      current_ = &each;
      for (const std::string& folder : {plan().selectedAircraft.Folder, plan().backupFolder,
                                        JoinGauges(), RecordsFolder(plan().backupFolder)}) {
        folders.push_back(folder);
      }
      for (const PlannedPart& part : plan().parts) {
        if (part.IsFolder() && part.remove) {
          folders.push_back(part.source);
          folders.push_back(part.backup);
        }
      }
      for (const PlannedFile& file : plan().leftoverFiles) {
        folders.push_back(ParentFolder(file.backup));
      }
    }
    folders.push_back(RecordsFolderOf(folders_, set_.folders));
    std::unordered_set<std::string> done;
    for (const std::string& folder : folders) {
      if (!folder.empty() && done.insert(folder).second) {
        OrStop("The program's temporary files cannot be removed",
               [&] { hb::RemoveStaleTempFiles(fs_, folder); });
      }
    }
  }

  void CreateBackupFolders() {
    const std::string blocker = set_.Blocker();
    if (!blocker.empty()) {
      throw RemovalStopped{blocker};
    }
    for (RemovalPlan& each : set_.folders) {
      current_ = &each;
      // With every missing level, so an aircraft two levels down gets its backup too; without
      // it nothing may be deleted, so this failure stops the removal.
      OrStop("The backup folder cannot be made", [&] { fs_.CreateFolders(plan().backupFolder); });
      log_.Attempt([&] { fs_.CreateFolders(JoinGauges()); });
    }
  }

  // Everything the aircraft.cfg step needs, done while nothing has changed: the record of the
  // removal stands, the file can be changed, its copy stands, and the new text waits beside it.
  void PrepareCfg() {
    std::vector<FileDigest> digests;
    std::vector<std::optional<std::string>> newTexts;
    for (RemovalPlan& each : set_.folders) {
      current_ = &each;
      digests.emplace_back();
      newTexts.push_back(ReadyCfgText(digests.back()));
    }
    // The bytes are kept in files beside the record and let go there.
    OrStop("The record of the removal cannot be written",
           [&] { journal_.Start(set_.folders, digests, std::move(newTexts)); });
    CopyCfgs();
    // Every new text waits beside its file before anything changes.
    std::vector<const RecordStep*> writes;
    for (const RemovalPlan& each : set_.folders) {
      const RecordStep* write = journal_.Find(StepKind::kWriteCfg, each.cfgFile.source);
      if (write->after) {
        writes.push_back(write);
      }
    }
    if (!writes.empty()) {
      OrStop("The new aircraft.cfg cannot be written", [&] {
        // Read back from the files the record keeps them in, checked by their SHA-256.
        try {
          executor().PrepareCfgs(writes);
        } catch (const StepConflict& conflict) {
          throw RemovalStopped{"The new aircraft.cfg cannot be written: " + conflict.detail};
        }
      });
    }
  }

  // The current folder's aircraft.cfg checked for its change, its digest put in `cfgDigest`;
  // its new text when it is rewritten.
  std::optional<std::string> ReadyCfgText(FileDigest& cfgDigest) {
    PlannedFile& cfg = plan().cfgFile;
    std::optional<std::string> newCfgBytes;
    OrStop("aircraft.cfg cannot be changed", [&] {
      if (fs_.GetAttributes(cfg.source) & kAttrReadOnly) {
        throw FileSystemError("change", cfg.source, "the file is read-only");
      }
      cfgDigest = DigestOfFile(fs_, cfg.source);
      if (plan().rewriteCfg) {
        // The plan's text, made again from the file, back in the file's own encoding: a
        // UTF-16 file stays UTF-16, with its mark. The check after the last answer makes sure
        // the file still gives it.
        NewCfg made = NewCfgText(fs_, plan());
        // A file changed since the plan stops the removal at the check after the last answer,
        // as every other change does; until then the text it gives now stands in.
        planChanged_ = planChanged_ || !made.planned;
        if (plan().cfgEncoding == TextEncoding::kCodePage) {
          newCfgBytes = std::move(made.text);  // as large as the file: its one buffer goes on
        } else {
          newCfgBytes = EncodedBytes(cfg.source, made.text, plan().cfgEncoding);
        }
      }
    });
    return newCfgBytes;
  }

  // The first copy of each aircraft.cfg, unless one stands; the copies are shared out as the
  // backups of the files are.
  void CopyCfgs() {
    std::vector<BackupTask> tasks;
    std::vector<RemovalPlan*> copied;
    for (RemovalPlan& each : set_.folders) {
      if (!each.cfgFile.alreadyThere) {
        tasks.push_back({journal_.Find(StepKind::kCopy, each.cfgFile.source), false, false});
        copied.push_back(&each);
      }
    }
    if (tasks.empty()) {
      return;
    }
    OrStop("The backup copy of aircraft.cfg cannot be made", [&] {
      std::optional<FileSystemError> failed;
      executor().BackUp(tasks, false, [&](std::size_t i, const BackupOutcome& out) {
        if (failed) {
          return;
        }
        try {
          ThrowFirstError(out);
        } catch (const FileSystemError& error) {
          failed = error;
          return;
        }
        executor().Mark(*tasks[i].step);
      });
      if (failed) {
        throw *failed;
      }
      // Written at once: the record tells a finish that the copies stand.
      executor().Save();
    });
    for (RemovalPlan* each : copied) {
      NoteNumbered(each->cfgFile);
      // The copy is there now, as a plan made from here on would find it.
      each->cfgFile.alreadyThere = true;
    }
  }

  void RemoveGauges() {
    bool yes = false;
    if (set_.AskGauges()) {
      MessageDetail detail;
      for (const RemovalPlan& each : set_.folders) {
        for (const PlannedGauge& gauge : each.gauges) {
          if (gauge.remove) {
            detail.lines.push_back(gauge.file.source);
          }
        }
      }
      yes = frontend_.Ask(texts::kAskGauges, detail);
    }
    CheckThePlan();
    OrStop("The record of the removal cannot be written", [&] {
      // The text the record puts back is the copy's: the file must still hold it.
      for (const RemovalPlan& each : set_.folders) {
        const RecordStep& cfg = *journal_.Find(StepKind::kWriteCfg, each.cfgFile.source);
        if (!SameText(CurrentDigest(fs_, cfg.to), cfg.before)) {
          throw RemovalStopped{kPlanChanged};
        }
      }
      journal_.Confirm(set_.AskGauges(), yes);
    });
    NamePlannedFiles();
    std::vector<RecordStep*> gauges;
    for (RecordStep& step : journal_.record().steps) {
      if (step.gauge) {
        gauges.push_back(&step);
      }
    }
    BackUpAll(gauges, true);
  }

  // The aircraft.cfg step, then the steps after it in their order: each part's backup folder,
  // its files, then its folders. Those of phase 7 (the files left in the aircraft folder, and its
  // folders when it goes whole) wait for it.
  void RemoveAircraftFiles() {
    for (RemovalPlan& each : set_.folders) {
      current_ = &each;
      RemoveFolderFiles();
    }
  }

  // Phase 6 for the current folder: its aircraft.cfg step, then its steps up to the next
  // folder's aircraft.cfg step.
  void RemoveFolderFiles() {
    ReplaceCfg();
    std::vector<RecordStep>& steps = journal_.record().steps;
    std::size_t i = 0;
    while (steps[i].kind != StepKind::kWriteCfg || steps[i].to != plan().cfgFile.source) {
      ++i;
    }
    for (++i;
         i < steps.size() && steps[i].kind != StepKind::kWriteCfg && !OfTheFolderPhase(steps[i]);) {
      RecordStep& step = steps[i];
      if (step.kind == StepKind::kBackUp) {
        std::vector<RecordStep*> run;
        for (;
             i < steps.size() && steps[i].kind == StepKind::kBackUp && !OfTheFolderPhase(steps[i]);
             ++i) {
          run.push_back(&steps[i]);
        }
        BackUpAll(run, true);
        continue;
      }
      const bool done = log_.Attempt([&] {
        if (step.kind == StepKind::kCreateFolder) {
          executor().MakeFolder(step);
        } else {
          executor().RemoveFolder(step);
        }
      });
      if (done) {
        log_.Attempt([&] { executor().Mark(step); });
      }
      ++i;
    }
  }

  // Phase 7, which shows itself only when it runs.
  void RemoveAircraftFolders() {
    bool shown = false;
    for (RemovalPlan& each : set_.folders) {
      current_ = &each;
      RemoveAircraftFolder(shown);
    }
    if (shown) {
      // Once for every folder: it looks at every step still open.
      log_.Attempt([&] { journal_.SettleFolder(); });
      frontend_.StepProgress();
    }
  }

  // Phase 7 for the current folder; `shown`: its status is on view already.
  void RemoveAircraftFolder(bool& shown) {
    if (!plan().removeFolder) {
      // No variant is left, so the folder was to go: say why it stays.
      if (plan().Exclusive(PartKind::kFolder)) {
        notes_.push_back("The folder " + plan().selectedAircraft.Folder +
                         " stays: " + plan().keepFolderReason + ".");
      }
      return;
    }
    if (!shown) {
      frontend_.SetStatus(texts::kPhaseFolder);
      shown = true;
    }
    const std::string& folder = plan().selectedAircraft.Folder;
    std::unordered_set<std::string> madeFolders;
    for (const PlannedFile& file : plan().leftoverFiles) {
      const std::string parent = ParentFolder(file.backup);
      if (madeFolders.insert(parent).second) {
        log_.Attempt([&] { fs_.CreateFoldersSpeltAs(parent, ParentFolder(file.source)); });
      }
    }
    // Backed up only: what has its backup goes with the folder below.
    std::vector<RecordStep*> leftovers;
    std::unordered_set<std::string> mine;
    for (const PlannedFile& file : plan().leftoverFiles) {
      mine.insert(file.source);
    }
    for (RecordStep& step : journal_.record().steps) {
      if (step.kind == StepKind::kBackUp && mine.count(step.from) != 0) {
        leftovers.push_back(&step);
      }
    }
    BackUpAll(leftovers, false);
    // Only what has its copy goes: the files left in the folder and the part files that phase 6
    // could not delete (a read-only one), whatever their attributes. The first that cannot be
    // deleted ends the emptying. A file whose copy failed keeps its folders.
    const bool deleted = log_.Attempt([&] {
      for (RecordStep& step : journal_.record().steps) {
        // A step knows its bytes once its backup has been read back (or made in one rename).
        if (step.kind == StepKind::kBackUp && !step.done && !step.gauge && step.BytesKnown() &&
            InFolder(step.from, folder)) {
          executor().DeleteBackedUp(step);
          log_.Attempt([&] { executor().Mark(step); });
        }
      }
    });
    FolderRelations relations(fs_);
    const std::unordered_set<std::string> noMore;
    std::size_t stayed = 0;
    const bool emptied = deleted && log_.Attempt([&] {
      stayed = EmptyFolderTree(fs_, folder, {plan().SparedPaths(), relations, noMore});
    });
    if (stayed != 0) {
      notes_.push_back("The folder " + folder + " stays: " + std::to_string(stayed) +
                       (stayed == 1 ? " file in it has" : " files in it have") +
                       " no backup copy.");
    } else if (emptied && plan().sparedFolders.empty()) {
      log_.Attempt([&] { fs_.RemoveFolder(folder); });
    }
  }

  // Removes the new aircraft.cfg text waiting beside the file, if it still does; a failure is
  // added to `detail`.
  void DiscardTemporary(MessageDetail& detail) {
    try {
      executor().DiscardCfg();
    } catch (const FileSystemError& error) {
      detail.lines.push_back("delete " + error.path() + ": " + error.reason());
    }
  }

  // Whether anything of the simulator has changed: the gauges go before aircraft.cfg, and an
  // earlier folder's aircraft.cfg before a later one's.
  bool MovedAny() const { return !moved_.empty() || !changedCfgs_.empty(); }

  // The record marked complete, or stopped; a failure is added to `detail`.
  void EndRecord(bool stopped, MessageDetail* detail) {
    try {
      journal_.End(stopped);
    } catch (const FileSystemError& error) {
      if (detail != nullptr) {
        detail->lines.push_back("The record of the removal cannot be written: " + error.path() +
                                ": " + error.reason());
      } else {
        log_.Note(error);
      }
    }
  }

  // What the closing message shows behind its details: what failed, then what stayed and why.
  MessageDetail Outcome() const {
    MessageDetail detail = log_.Detail();
    detail.lines.insert(detail.lines.end(), notes_.begin(), notes_.end());
    return detail;
  }

 private:
  StepExecutor& executor() { return journal_.executor(); }
  RemovalPlan& plan() { return *current_; }
  const RemovalPlan& plan() const { return *current_; }
  // Whether `path` lies below `folder`, in the spelling both came from.
  static bool InFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == kSep;
  }
  std::string JoinGauges() const { return JoinPath(plan().backupFolder, "Gauges"); }

  // After the last answer and before the first change: the plan made again from the disk as it
  // is now must be the one confirmed, or what the user said Yes to is not what would happen.
  // An inventory that kept its sources, none of them changed since, is the one a build would
  // give now, so only the plan is made again, while the sources are asked; otherwise the
  // branches that changed are read again, or without sources the inventory is built anew.
  void CheckThePlan() {
    Inventory fresh;
    QuietFrontend quiet;
    OrStop("The aircraft cannot be read again", [&] {
      std::optional<RemovalSetPlan> asItStands;
      std::exception_ptr planFailure;
      const auto planAsItStands = [&] {
        try {
          asItStands = PlanRemovalSet(fs_, folders_, inventory_, *LinesIn(inventory_));
        } catch (const FileSystemError&) {
          planFailure = std::current_exception();  // it counts only if nothing changed
        }
      };
      const bool same = !inventory_.Sources().empty() && SourcesUnchangedWhile(planAsItStands);
      if (!same && inventory_.Sources().empty()) {
        BuildInventory(fs_, folders_, fresh, quiet);
      } else if (!same) {
        // Only the branches that changed are read again.
        fresh = inventory_;
        UpdateInventory(fs_, folders_, fresh, quiet, {});
      }
      if (same && planFailure) {
        std::rethrow_exception(planFailure);
      }
      const Inventory& now = same ? inventory_ : fresh;
      const std::optional<std::vector<std::size_t>> lines = LinesIn(now);
      if (!lines) {
        throw RemovalStopped{kPlanChanged};
      }
      RemovalSetPlan again =
          same ? std::move(*asItStands) : PlanRemovalSet(fs_, folders_, now, *lines);
      if (again.folders.size() != set_.folders.size()) {
        throw RemovalStopped{kPlanChanged};
      }
      for (std::size_t i = 0; i < again.folders.size(); ++i) {
        again.folders[i].SetRows(set_.folders[i].Rows());
      }
      if (planChanged_ || !(again == set_)) {
        throw RemovalStopped{kPlanChanged};
      }
    });
  }

  // The list lines of the set's variants in `now`; nothing when one of them is gone from it.
  std::optional<std::vector<std::size_t>> LinesIn(const Inventory& now) const {
    std::vector<std::size_t> lines;
    for (const RemovalPlan& each : set_.folders) {
      for (const std::size_t row : each.Rows()) {
        const std::optional<std::size_t> line = LineOfTheSameVariant(inventory_, row, now);
        if (!line) {
          return std::nullopt;
        }
        lines.push_back(*line);
      }
    }
    return lines;
  }

  // Whether none of the inventory's sources changed, asked on other threads while `meanwhile`
  // runs on this one where the file system takes reads side by side; before it otherwise.
  bool SourcesUnchangedWhile(const std::function<void()>& meanwhile) {
    if (!fs_.ConcurrentReads() || WorkerThreadCount() < 2) {
      const bool same = SeenUnchanged(fs_, inventory_.Sources());
      if (same) {
        meanwhile();
      }
      return same;
    }
    bool same = false;
    std::exception_ptr failure;
    std::thread checker;
    try {
      checker = std::thread([&] {
        try {
          same = SeenUnchanged(fs_, inventory_.Sources());
        } catch (...) {
          failure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      same = SeenUnchanged(fs_, inventory_.Sources());
      if (same) {
        meanwhile();
      }
      return same;
    }
    try {
      meanwhile();
    } catch (...) {
      checker.join();
      throw;
    }
    checker.join();
    if (failure) {
      std::rethrow_exception(failure);
    }
    return same;
  }

  void NoteNumbered(const PlannedFile& file) {
    if (file.numbered) {
      notes_.push_back(file.source + " was backed up as " + file.backup +
                       ", beside a different file of that name.");
    }
  }

  // The plan's file behind each backup step, and which of them phase 7 takes; made once the
  // gauge answer has completed the record.
  void NamePlannedFiles() {
    const auto name = [&](const PlannedFile& file) { planned_[file.source] = &file; };
    for (const RemovalPlan& each : set_.folders) {
      for (const PlannedGauge& gauge : each.gauges) {
        name(gauge.file);
      }
      for (const PlannedPart& part : each.parts) {
        for (const PlannedFile& file : part.files) {
          name(file);
        }
      }
      for (const PlannedFile& file : each.leftoverFiles) {
        name(file);
        leftovers_.insert(file.source);
      }
    }
  }

  bool OfTheFolderPhase(const RecordStep& step) const {
    return step.kind == StepKind::kBackUp
               ? leftovers_.count(step.from) != 0
               : plan().removeFolder && step.kind == StepKind::kRemoveFolder;
  }

  // Carries out the backup steps `steps`, each unless its backup stands already, then, where
  // `thenDelete`, deletes its file once its backup stands; a file moved to its backup has gone
  // already. A file whose backup fails stays, the failure noted. The executor takes the outcomes
  // in the order of `steps`, so the notes, the failures and the record read the same however
  // the copies were shared out.
  void BackUpAll(const std::vector<RecordStep*>& steps, bool thenDelete) {
    std::vector<BackupTask> tasks;
    tasks.reserve(steps.size());
    for (RecordStep* step : steps) {
      tasks.push_back({step, planned_.at(step->from)->alreadyThere, thenDelete});
    }
    executor().BackUp(tasks, true, [&](std::size_t i, const BackupOutcome& outcome) {
      const PlannedFile& file = *planned_.at(steps[i]->from);
      RecordStep& step = *steps[i];
      if (outcome.moved) {
        NoteNumbered(file);
        Gone(step, file, thenDelete);
        return;
      }
      if (outcome.copyError) {
        log_.Note(*outcome.copyError);
        return;
      }
      if (!file.alreadyThere) {
        NoteNumbered(file);
      }
      // Only a backup read back whole can be checked when it is put back: its source stays.
      if (outcome.readError) {
        log_.Note(*outcome.readError);
        return;
      }
      if (thenDelete) {
        if (outcome.deleteError) {
          log_.Note(*outcome.deleteError);
        } else {
          Gone(step, file, true);
        }
      }
    });
  }

  // `file` has gone with its backup standing; `listed`: it is one the error message of a failed
  // aircraft.cfg step names.
  void Gone(RecordStep& step, const PlannedFile& file, bool listed) {
    if (listed) {
      moved_.push_back(file);
    }
    log_.Attempt([&] { executor().Mark(step); });
  }

  // The first change to the aircraft, and the one that takes the variant off the list: when it
  // fails nothing more is deleted.
  void ReplaceCfg() {
    const std::string& path = plan().cfgFile.source;
    RecordStep& step = *journal_.Find(StepKind::kWriteCfg, path);
    std::string failure;
    try {
      executor().CommitCfg(step);
    } catch (const FileSystemError& error) {
      failure = error.path() + ": " + error.reason();
    } catch (const StepConflict& conflict) {
      failure = conflict.detail;  // the text the record keeps is no longer the planned one
    }
    if (!failure.empty()) {
      std::string detail = "aircraft.cfg could not be " +
                           std::string(plan().rewriteCfg ? "replaced" : "deleted") + ": " +
                           failure + "\nNothing more was deleted.";
      for (const std::string& cfg : changedCfgs_) {
        detail += "\nChanged before it, with its backup copy: " + cfg;
      }
      if (!moved_.empty()) {
        detail += "\nMoved before it, each with its backup copy:";
        for (const PlannedFile& file : moved_) {
          detail += "\n  " + file.source + "  ->  " + file.backup;
        }
      }
      throw RemovalStopped{detail};
    }
    changedCfgs_.push_back(path);
    log_.Attempt([&] { executor().Mark(step); });
    log_.Attempt([&] { executor().DiscardCfg(step); });
  }

  static constexpr const char* kPlanChanged =
      "The files changed while the question was open, so this removal would no longer do what "
      "you confirmed. Nothing was changed; try again to see what it would do now.";

  FileSystem& fs_;
  const ProgramFolders& folders_;
  const Inventory& inventory_;  // the one the plan was made from
  RemovalSetPlan& set_;
  RemovalPlan* current_ = &set_.folders.front();  // the folder a phase is at
  Frontend& frontend_;
  RemovalJournal journal_;
  SkipLog log_;
  std::vector<std::string> notes_;
  std::vector<PlannedFile> moved_;                               // backed up and gone, in order
  std::unordered_map<std::string, const PlannedFile*> planned_;  // by source
  std::unordered_set<std::string> leftovers_;                    // the sources phase 7 backs up
  std::vector<std::string> changedCfgs_;  // the aircraft.cfg files changed so far, in order
  // The new text of aircraft.cfg made for its write was not the planned one.
  bool planChanged_ = false;
};

// A phase as the progress window shows it: its status, its work, then one step. The plan has
// already gathered the variant and worked out what it shares, so phase 4 only reports.
struct Phase {
  const char* status;
  void (Removal::*work)();  // nullptr: the plan did the work
};

// Phases 1 to 3 change nothing of the simulator, and any of them may stop the removal; so may
// phase 5 up to its check of the plan, and the aircraft.cfg step that opens phase 6. Past
// those, phases 5 and 6 go on past what fails, noting it.
constexpr Phase kPhases[] = {
    {texts::kPhaseGathering, &Removal::RemoveStaleTempFiles},
    {texts::kPhaseTempFolders, &Removal::CreateBackupFolders},
    {texts::kPhaseAircraftData, &Removal::PrepareCfg},
    {texts::kPhaseSharedFiles, nullptr},
    {texts::kPhaseGauges, &Removal::RemoveGauges},
    {texts::kPhaseFiles, &Removal::RemoveAircraftFiles},
};

// The folders a removal by `plan` may change that a build reads: the aircraft folder, and those
// of the parts and gauges it may take.
std::vector<std::string> FoldersChangedBy(const RemovalPlan& plan) {
  std::vector<std::string> changed = {plan.selectedAircraft.Folder};
  for (const PlannedPart& part : plan.parts) {
    if (part.remove && !part.source.empty()) {
      changed.push_back(part.IsFolder() ? part.source : ParentFolder(part.source));
    }
  }
  for (const PlannedGauge& gauge : plan.gauges) {
    if (gauge.remove && !gauge.file.source.empty()) {
      changed.push_back(ParentFolder(gauge.file.source));
    }
  }
  return changed;
}

// The removal of list line `line`, from the plan to the closing message; the caller holds the
// lock and rebuilds the inventory unless it was cancelled, re-reading what `changed` names.
RemovalOutcome RemoveLocked(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                            const std::vector<std::size_t>& lines, Frontend& frontend,
                            std::vector<std::string>& changed) {
  RemovalSetPlan plan = PlanRemovalSet(fs, folders, inventory, lines);
  for (const RemovalPlan& each : plan.folders) {
    for (std::string& folder : FoldersChangedBy(each)) {
      changed.push_back(std::move(folder));
    }
  }
  // Under the question: what goes, where it is written (the line's tooltip) and what it frees.
  MessageDetail detail = DetailLines(RenderSetPlanText(plan));
  if (plan.VariantCount() == 1) {
    const AircraftEntry& a = plan.folders.front().selectedAircraft;
    detail.summary = a.Title + "\n" + VariantTip(fs, folders, a) + "\n";
  } else {
    detail.summary = SetTitlesText(plan.Titles()) + "\n";
  }
  detail.summary += FreedSpaceText(SpaceFreed(fs, plan));
  if (!frontend.Ask(texts::kConfirmRemoval, detail)) {
    frontend.Inform(texts::kCancelled);
    return RemovalOutcome::kCancelled;
  }

  frontend.ShowProgress();
  frontend.SetProgressRange(0, 7);
  Removal removal(fs, folders, inventory, plan, frontend);
  try {
    for (const Phase& phase : kPhases) {
      frontend.SetStatus(phase.status);
      if (phase.work != nullptr) {
        (removal.*phase.work)();
      }
      frontend.StepProgress();
    }
  } catch (const RemovalStopped& stop) {
    MessageDetail detail = DetailLines(stop.detail);
    removal.DiscardTemporary(detail);
    removal.EndRecord(true, &detail);
    frontend.ReportError(texts::kRemovalError, detail);
    frontend.CloseProgress();
    return removal.MovedAny() ? RemovalOutcome::kFailedPartWay : RemovalOutcome::kFailed;
  }
  removal.RemoveAircraftFolders();
  removal.EndRecord(false, nullptr);
  frontend.CloseProgress();
  frontend.Inform(texts::kRemovalCompleted, removal.Outcome());
  return RemovalOutcome::kCompleted;
}

}  // namespace

RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, const ProgramFolders& folders,
                                      Inventory& inventory, const std::vector<std::size_t>& lines,
                                      Frontend& frontend, bool rebuild) {
  // A line past the list selects nothing, as no line does.
  if (lines.empty() || std::any_of(lines.begin(), lines.end(), [&](std::size_t line) {
        return line >= inventory.ListRows().size();
      })) {
    return RemovalOutcome::kNothingSelected;
  }
  // Held from the plan to the rebuild: no other copy of the program changes files meanwhile.
  ChangingCommand command;
  command.failureText = texts::kRemovalError;
  std::vector<std::string> changed;
  if (rebuild) {
    command.rebuild = [&] {
      UpdateInventory(fs, folders, inventory, frontend, changed);
      OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
    };
  }
  RemovalOutcome outcome = RemovalOutcome::kFailed;
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, command, [&] {
    outcome = RemoveLocked(fs, folders, inventory, lines, frontend, changed);
    return outcome != RemovalOutcome::kCancelled;
  });
  return run == ChangeRun::kBusy ? RemovalOutcome::kBusy : outcome;
}

RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, const ProgramFolders& folders,
                                      Inventory& inventory, std::optional<std::size_t> line,
                                      Frontend& frontend, bool rebuild) {
  if (!line) {
    return RemovalOutcome::kNothingSelected;
  }
  return RemoveSelectedAircraft(fs, folders, inventory, std::vector<std::size_t>{*line}, frontend,
                                rebuild);
}

}  // namespace hb
