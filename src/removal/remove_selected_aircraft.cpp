// RemoveSelectedAircraft: the seven phases of a removal, carried out from its plan.
#include "removal/remove_selected_aircraft.h"

#include <span>
#include <unordered_set>

#include "app/skipped_operation.h"
#include "inventory/build_inventory.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "removal/cfg_replacement.h"
#include "removal/folder_tree.h"
#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/joined_text_file.h"
#include "simcfg/section_cut.h"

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

class Removal {
 public:
  Removal(FileSystem& fs, RemovalPlan& plan, Frontend& frontend)
      : fs_(fs), plan_(plan), frontend_(frontend) {}

  void CreateBackupFolders() {
    if (!plan_.blocker.empty()) {
      throw RemovalStopped{plan_.blocker};
    }
    // With every missing level, so an aircraft two levels down gets its backup too; without
    // it nothing may be deleted, so this failure stops the removal.
    OrStop("The backup folder cannot be made", [&] { fs_.CreateFolders(plan_.backupFolder); });
    log_.Attempt([&] { fs_.CreateFolders(JoinGauges()); });
  }

  // Everything the aircraft.cfg step needs, done while nothing has changed: the file can be
  // changed, its copy stands, and the new text waits beside it.
  void PrepareCfg() {
    PlannedFile& cfg = plan_.cfgFile;
    OrStop("aircraft.cfg cannot be changed", [&] {
      if (fs_.GetAttributes(cfg.source) & kAttrReadOnly) {
        throw FileSystemError("change", cfg.source, "the file is read-only");
      }
    });
    std::string text;
    OrStop("aircraft.cfg cannot be read", [&] { text = ReadJoinedText(fs_, cfg.source); });
    // The file may have changed since the list was built; cutting a section it no longer
    // holds would write back something nobody asked for.
    std::string cut;
    if (!CutSection(text, plan_.selectedAircraft.SectionText, plan_.sectionOccurrence, cut)) {
      throw RemovalStopped{cfg.source + ": the section of this variant is no longer in the file"};
    }
    if (!cfg.alreadyThere) {
      OrStop("The backup copy of aircraft.cfg cannot be made",
             [&] { fs_.CopyFile(cfg.source, cfg.backup); });
      NoteNumbered(cfg);
      // The copy is there now, as a plan made from here on would find it.
      cfg.alreadyThere = true;
    }
    backedUp_.insert(cfg.source);
    if (plan_.rewriteCfg) {
      OrStop("The new aircraft.cfg cannot be written",
             [&] { temporary_ = PrepareReplacement(fs_, cfg.source, RenumberFltsimText(cut)); });
    }
  }

  void RemoveGauges() {
    if (!plan_.askGauges) {
      return;
    }
    MessageDetail detail;
    for (const PlannedGauge& gauge : plan_.gauges) {
      if (gauge.remove) {
        detail.lines.push_back(gauge.file.source);
      }
    }
    if (!frontend_.Ask(texts::kAskGauges, detail)) {
      return;
    }
    for (const PlannedGauge& gauge : plan_.gauges) {
      if (gauge.remove) {
        MoveFile(gauge.file);
      }
    }
  }

  void RemoveAircraftFiles() {
    ReplaceCfg();
    for (const PlannedPart& part : plan_.parts) {
      if (!part.remove) {
        continue;
      }
      if (part.IsFolder()) {
        RemovePartFolder(part);
      } else {
        MoveFile(part.files.front());
      }
    }
  }

  // Phase 7, which shows itself only when it runs.
  void RemoveAircraftFolder() {
    if (!plan_.removeFolder) {
      // No variant is left, so the folder was to go: say why it stays.
      if (plan_.Exclusive(PartKind::kFolder)) {
        notes_.push_back("The folder " + plan_.selectedAircraft.Folder +
                         " stays: " + plan_.keepFolderReason + ".");
      }
      return;
    }
    frontend_.SetStatus(texts::kPhaseFolder);
    const std::string& folder = plan_.selectedAircraft.Folder;
    std::unordered_set<std::string> madeFolders;
    for (const PlannedFile& file : plan_.leftoverFiles) {
      const std::string parent = file.backup.substr(0, file.backup.rfind(kSep));
      if (madeFolders.insert(parent).second) {
        log_.Attempt([&] { fs_.CreateFolders(parent); });
      }
      BackUp(file);
    }
    // Only what has its copy goes: a file whose copy failed keeps its folders.
    FolderRelations relations(fs_);
    std::size_t stayed = 0;
    const bool emptied = log_.Attempt([&] {
      stayed = EmptyFolderTree(fs_, folder, {plan_.sparedFolders, relations, backedUp_});
    });
    if (stayed != 0) {
      notes_.push_back("The folder " + folder + " stays: " + std::to_string(stayed) +
                       (stayed == 1 ? " file in it has" : " files in it have") +
                       " no backup copy.");
    } else if (emptied && plan_.sparedFolders.empty()) {
      log_.Attempt([&] { fs_.RemoveFolder(folder); });
    }
    frontend_.StepProgress();
  }

  // Removes the new aircraft.cfg text waiting beside the file, if it still does; a failure is
  // added to `detail`.
  void DiscardTemporary(MessageDetail& detail) {
    try {
      DiscardReplacement(fs_, temporary_);
    } catch (const FileSystemError& error) {
      detail.lines.push_back("delete " + error.path() + ": " + error.reason());
    }
  }

  // Whether anything of the simulator has changed: the gauges go before aircraft.cfg.
  bool MovedAny() const { return !moved_.empty(); }

  // What the closing message shows behind its details: what failed, then what stayed and why.
  MessageDetail Outcome() const {
    MessageDetail detail = log_.Detail();
    detail.lines.insert(detail.lines.end(), notes_.begin(), notes_.end());
    return detail;
  }

 private:
  std::string JoinGauges() const { return JoinPath(plan_.backupFolder, "Gauges"); }

  void NoteNumbered(const PlannedFile& file) {
    if (file.numbered) {
      notes_.push_back(file.source + " was backed up as " + file.backup +
                       ", beside a different file of that name.");
    }
  }

  // Makes the copy unless it is there already; true when it stands. A file with its copy may
  // go, in its own step or in phase 7.
  bool BackUp(const PlannedFile& file) {
    if (!file.alreadyThere) {
      if (!log_.Attempt([&] { fs_.CopyFile(file.source, file.backup); })) {
        return false;
      }
      NoteNumbered(file);
    }
    backedUp_.insert(file.source);
    return true;
  }

  // Copies, then deletes only when the copy stands.
  void MoveFile(const PlannedFile& file) {
    if (BackUp(file) && log_.Attempt([&] { fs_.DeleteFile(file.source); })) {
      moved_.push_back(file);
    }
  }

  // The first change to the aircraft, and the one that takes the variant off the list: when it
  // fails nothing more is deleted.
  void ReplaceCfg() {
    const std::string& path = plan_.cfgFile.source;
    try {
      if (plan_.rewriteCfg) {
        CommitReplacement(fs_, temporary_, path);
      } else {
        fs_.DeleteFile(path);
      }
    } catch (const FileSystemError& error) {
      std::string detail = "aircraft.cfg could not be " +
                           std::string(plan_.rewriteCfg ? "replaced" : "deleted") + ": " +
                           error.path() + ": " + error.reason() + "\nNothing more was deleted.";
      if (MovedAny()) {
        detail += "\nMoved before it, each with its backup copy:";
        for (const PlannedFile& file : moved_) {
          detail += "\n  " + file.source + "  ->  " + file.backup;
        }
      }
      throw RemovalStopped{detail};
    }
    log_.Attempt([&] { DiscardReplacement(fs_, temporary_); });
    temporary_.clear();
  }

  void RemovePartFolder(const PlannedPart& part) {
    log_.Attempt([&] { fs_.CreateFolders(part.backup); });
    if (part.source.empty()) {
      return;
    }
    for (const PlannedFile& file : part.files) {
      MoveFile(file);
    }
    log_.Attempt([&] { fs_.RemoveFolder(part.source); });
  }

  FileSystem& fs_;
  RemovalPlan& plan_;
  Frontend& frontend_;
  SkipLog log_;
  std::vector<std::string> notes_;
  std::string temporary_;                     // the new aircraft.cfg text, beside the file
  std::vector<PlannedFile> moved_;            // copied and deleted, in order
  std::unordered_set<std::string> backedUp_;  // sources whose copy stands
};

// A phase as the progress window shows it: its status, its work, then one step. The plan has
// already gathered the variant and worked out what it shares, so those phases only report.
struct Phase {
  const char* status;
  void (Removal::*work)();  // nullptr: the plan did the work
};

// Phases 1 to 3 change nothing of the simulator, and any of them may stop the removal. Phases
// 4 to 6 go on past what fails, noting it, but for the aircraft.cfg step that opens phase 6.
constexpr Phase kPhases[] = {
    {texts::kPhaseGathering, nullptr},
    {texts::kPhaseTempFolders, &Removal::CreateBackupFolders},
    {texts::kPhaseAircraftData, &Removal::PrepareCfg},
    {texts::kPhaseSharedFiles, nullptr},
    {texts::kPhaseGauges, &Removal::RemoveGauges},
    {texts::kPhaseFiles, &Removal::RemoveAircraftFiles},
};

}  // namespace

RemovalOutcome RemoveSelectedAircraft(FileSystem& fs, ProgramFolders& folders, Inventory& inventory,
                                      std::optional<std::size_t> line, Frontend& frontend) {
  if (!line || *line >= inventory.ListRows().size()) {
    return RemovalOutcome::kNothingSelected;
  }
  RemovalPlan plan = PlanRemoval(fs, folders, inventory, *line);
  if (!frontend.Ask(texts::kConfirmRemoval, DetailLines(RenderPlanText(plan)))) {
    frontend.Inform(texts::kCancelled);
    return RemovalOutcome::kCancelled;
  }

  frontend.ShowProgress();
  frontend.SetProgressRange(0, 7);
  Removal removal(fs, plan, frontend);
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
    frontend.ReportError(texts::kRemovalError, detail);
    frontend.CloseProgress();
    BuildInventory(fs, folders, inventory, frontend);
    return removal.MovedAny() ? RemovalOutcome::kFailedPartWay : RemovalOutcome::kFailed;
  }
  removal.RemoveAircraftFolder();
  frontend.CloseProgress();
  frontend.Inform(texts::kRemovalCompleted, removal.Outcome());
  BuildInventory(fs, folders, inventory, frontend);
  return RemovalOutcome::kCompleted;
}

}  // namespace hb
