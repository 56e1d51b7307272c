// RemoveSelectedAircraft: the seven phases of a removal, carried out from its plan.
#include "removal/remove_selected_aircraft.h"

#include <span>
#include <unordered_set>

#include "app/skipped_operation.h"
#include "inventory/build_inventory.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "removal/folder_tree.h"
#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/joined_text_file.h"
#include "simcfg/section_cut.h"

namespace hb {

namespace {

// Ends the guarded stretch: nothing of the simulator has changed yet.
struct RemovalStopped {
  std::string detail;
};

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
    try {
      fs_.CreateFolders(plan_.backupFolder);
    } catch (const FileSystemError& error) {
      throw RemovalStopped{"The backup folder cannot be made: " + error.path() + ": " +
                           error.reason()};
    }
    log_.Attempt([&] { fs_.CreateFolders(JoinGauges()); });
  }

  void ReadCfgText() {
    try {
      cfgText_ = ReadJoinedText(fs_, plan_.cfgFile.source);
    } catch (const FileSystemError& error) {
      throw RemovalStopped{"aircraft.cfg cannot be read: " + error.path() + ": " + error.reason()};
    }
    // The file may have changed since the list was built; cutting a section it no longer
    // holds would write back something nobody asked for.
    if (!CutSection(cfgText_, plan_.selectedAircraft.SectionText, plan_.sectionOccurrence,
                    cutText_)) {
      throw RemovalStopped{plan_.cfgFile.source +
                           ": the section of this variant is no longer in the file"};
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
    RemoveAircraftCfg();
    for (const PlannedPart& part : plan_.parts) {
      if (!part.remove) {
        continue;
      }
      if (part.IsFolder()) {
        RemovePartFolder(part);
      } else {
        RemovePartFile(part);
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

  // What the closing message shows behind its details: what failed, then what stayed and why.
  MessageDetail Outcome() const {
    MessageDetail detail = log_.Detail();
    detail.lines.insert(detail.lines.end(), notes_.begin(), notes_.end());
    return detail;
  }

 private:
  std::string JoinGauges() const { return JoinPath(plan_.backupFolder, "Gauges"); }

  // Makes the copy unless it is there already; true when it stands. A file with its copy may
  // go, in its own step or in phase 7.
  bool BackUp(const PlannedFile& file) {
    if (!file.alreadyThere) {
      if (!log_.Attempt([&] { fs_.CopyFile(file.source, file.backup); })) {
        return false;
      }
      if (file.numbered) {
        notes_.push_back(file.source + " was backed up as " + file.backup +
                         ", beside a different file of that name.");
      }
    }
    backedUp_.insert(file.source);
    return true;
  }

  // Copies, then deletes only when the copy stands.
  void MoveFile(const PlannedFile& file) {
    if (BackUp(file)) {
      log_.Attempt([&] { fs_.DeleteFile(file.source); });
    }
  }

  void RemoveAircraftCfg() {
    const std::string& path = plan_.cfgFile.source;
    if (!BackUp(plan_.cfgFile)) {
      return;
    }
    if (plan_.rewriteCfg) {
      // Replaced in one step: the file is never missing or cut short, even when this fails.
      log_.Attempt([&] { RenumberFltsimSections(fs_, path, cutText_); });
    } else {
      log_.Attempt([&] { fs_.DeleteFile(path); });
    }
  }

  void RemovePartFile(const PlannedPart& part) { MoveFile(part.files.front()); }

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
  std::string cfgText_;
  std::string cutText_;
  std::unordered_set<std::string> backedUp_;  // sources whose copy stands
};

// A phase as the progress window shows it: its status, its work, then one step. The plan has
// already gathered the variant and worked out what it shares, so those phases only report.
struct Phase {
  const char* status;
  void (Removal::*work)();  // nullptr: the plan did the work
};

// Phases 1 to 3 change nothing of the simulator, and any of them may stop the removal.
constexpr Phase kGuardedPhases[] = {
    {texts::kPhaseGathering, nullptr},
    {texts::kPhaseTempFolders, &Removal::CreateBackupFolders},
    {texts::kPhaseAircraftData, &Removal::ReadCfgText},
};
// Phases 4 to 6 go on past what fails, noting it.
constexpr Phase kChangingPhases[] = {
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
  const auto run = [&frontend, &removal](std::span<const Phase> phases) {
    for (const Phase& phase : phases) {
      frontend.SetStatus(phase.status);
      if (phase.work != nullptr) {
        (removal.*phase.work)();
      }
      frontend.StepProgress();
    }
  };
  try {
    run(kGuardedPhases);
  } catch (const RemovalStopped& stop) {
    frontend.ReportError(texts::kRemovalError, DetailLines(stop.detail));
    frontend.CloseProgress();
    BuildInventory(fs, folders, inventory, frontend);
    return RemovalOutcome::kFailed;
  }
  run(kChangingPhases);
  removal.RemoveAircraftFolder();
  frontend.CloseProgress();
  frontend.Inform(texts::kRemovalCompleted, removal.Outcome());
  BuildInventory(fs, folders, inventory, frontend);
  return RemovalOutcome::kCompleted;
}

}  // namespace hb
