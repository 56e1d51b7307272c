// RemovalJournal.
#include "records/removal_journal.h"

#include <algorithm>
#include <ctime>

#include "app/working_folders.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/worker_threads.h"
#include "records/cfg_text.h"
#include "records/compile_removal.h"
#include "records/parallel_work.h"

namespace hb {

// Turns removal plans into a saved record before the removal acts, and keeps that record in step
// with what was done. Start fills stored_, keeps the new aircraft.cfg texts in files, compiles the
// steps and saves; Confirm settles the gauge question, SettleFolder marks what is gone, and End
// closes the record or deletes it. They share stored_, whose steps are saved through executor_,
// and End does nothing until a Start has succeeded. InsertBeforeCfg places the gauge steps ahead
// of the first kWriteCfg step, or at the end when there is none.
void InsertBeforeCfg(std::vector<RecordStep>& steps, const std::vector<RecordStep>& gauges) {
  auto at = steps.begin();
  while (at != steps.end() && at->kind != StepKind::kWriteCfg) {
    ++at;
  }
  steps.insert(at, gauges.begin(), gauges.end());
}

// Clearing gaugesAsked makes the answer final: a second call returns at once, so a later No cannot
// drop gauge steps that a Yes has kept.
void AnswerGauges(RemovalRecord& record, bool yes) {
  if (!record.gaugesAsked) {
    return;
  }
  record.gaugesAsked = false;
  if (!yes) {
    std::erase_if(record.steps, [](const RecordStep& step) { return step.gauge; });
  }
}

// Four titles A to D give "4 variants: A, B, C...", while exactly three are listed without the
// dots.
std::string SetRecordTitle(const std::vector<std::string>& titles) {
  constexpr std::size_t kNamed = 3;
  std::string out = std::to_string(titles.size()) + " variants: ";
  for (std::size_t i = 0; i < titles.size() && i < kNamed; ++i) {
    out += (i == 0 ? "" : ", ") + titles[i];
  }
  return titles.size() > kNamed ? out + "..." : out;
}

// Needs at least one plan, as front() is read without a check. The first plan is the measure: one
// backup folder that differs from it is enough to choose the shared folder.
std::string RecordsFolderOf(const ProgramFolders& folders, const std::vector<RemovalPlan>& plans) {
  for (const RemovalPlan& plan : plans) {
    if (plan.backupFolder != plans.front().backupFolder) {
      return RecordsFolder(JoinPath(folders.AppFolder, kTempFolderName));
    }
  }
  return RecordsFolder(plans.front().backupFolder);
}

void RemovalJournal::Start(const RemovalPlan& plan, const FileDigest& cfg,
                           std::optional<std::string> newCfgBytes) {
  std::vector<std::optional<std::string>> bytes;
  bytes.push_back(std::move(newCfgBytes));
  Start(std::vector<RemovalPlan>{plan}, {cfg}, std::move(bytes));
}

// All three vectors run in parallel, entry i of each belonging to the same plan, and plans must
// not be empty. The record is saved last, so the text files it names exist by then.
void RemovalJournal::Start(const std::vector<RemovalPlan>& plans,
                           const std::vector<FileDigest>& cfgs,
                           std::vector<std::optional<std::string>> newCfgBytes) {
  const RemovalPlan& plan = plans.front();
  // Listed before anything is written: if a folder cannot be listed this throws, and no id is
  // picked from a partial listing.
  const RecordListing listing = FindRecords(fs_, folders_);
  const std::time_t now = std::time(nullptr);
  RemovalRecord& r = stored_.record;
  r.id = NewRecordId(now, listing);
  r.created = RecordTime(now);
  r.title = plan.selectedAircraft.Title;
  // Resolved, so that the record restores into this folder from any current directory.
  r.simFolder = FolderRelations(fs_).Resolve(folders_.SimFolder);
  r.aircraftFolder = plan.selectedAircraft.Folder;
  r.cfgPath = plan.cfgFile.source;
  r.section = plan.selectedAircraft.SectionText;
  r.sectionPosition = plan.sectionPosition;
  // The list of variants is filled only for a removal of more than one; for a single one the
  // fields set above describe it fully. In a set those fields still hold the first plan's selected
  // aircraft, apart from the title.
  if (plans.size() > 1 || !plan.alsoRemoved.empty()) {
    std::vector<std::string> titles;
    for (const RemovalPlan& folder : plans) {
      const auto add = [&](const AircraftEntry& a, std::size_t position) {
        RecordVariant variant;
        variant.title = a.Title;
        variant.aircraftFolder = a.Folder;
        variant.cfgPath = folder.cfgFile.source;
        variant.section = std::string(std::string_view(a.SectionText));
        variant.sectionPosition = position;
        r.variants.push_back(std::move(variant));
        titles.push_back(a.Title);
      };
      add(folder.selectedAircraft, folder.sectionPosition);
      for (const SetVariant& also : folder.alsoRemoved) {
        add(also.aircraft, also.sectionPosition);
      }
    }
    r.title = SetRecordTitle(titles);
  }
  const std::string records = RecordsFolderOf(folders_, plans);
  stored_.path = JoinPath(records, r.id + ".json");

  // The new texts get files of their own, written before the record that names them: those of
  // several folders on a few threads.
  std::vector<std::optional<CfgText>> afters(plans.size());
  if (std::any_of(newCfgBytes.begin(), newCfgBytes.end(),
                  [](const std::optional<std::string>& bytes) { return bytes.has_value(); })) {
    fs_.CreateFolders(records);
    // Several threads are used only when there is more than one folder and the file system allows
    // concurrent changes.
    const unsigned threads = plans.size() > 1 && fs_.ConcurrentChanges() ? WorkerThreadCount() : 1;
    // Run after success and after failure alike, so keptAfter_ names the texts whose KeepText
    // returned, and DeleteKeptText can remove them if a later step fails.
    const auto noteKept = [&] {
      for (const std::optional<CfgText>& after : afters) {
        if (after) {
          keptAfter_.push_back(after->file);
        }
      }
    };
    try {
      // Each call touches only its own index of afters and newCfgBytes, so these need no lock; the
      // shared keptAfter_ is filled outside the loop.
      ForEachOnThreads(plans.size(), threads, [&](std::size_t i) {
        if (newCfgBytes[i]) {
          // The first plan's text is "<id>.after.cfg" and the second's "<id>.after-2.cfg", so
          // texts sharing one records folder do not collide.
          const std::string name =
              i == 0 ? r.id + ".after.cfg" : r.id + ".after-" + std::to_string(i + 1) + ".cfg";
          afters[i] = KeepText(fs_, JoinPath(records, name), *newCfgBytes[i]);
          newCfgBytes[i].reset();
        }
      });
    } catch (const FileSystemError&) {
      noteKept();
      DeleteKeptText();
      throw;
    }
    noteKept();
  }
  std::vector<RecordStep> copies;
  std::vector<RecordStep> gauges;
  std::vector<RecordStep> rest;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    // The text before is the one the removal's own copy of aircraft.cfg keeps.
    CfgText before;
    before.file = plans[i].cfgFile.backup;
    before.size = cfgs[i].size;
    before.sha256 = cfgs[i].sha256;
    for (RecordStep& step : CompileRemoval(fs_, plans[i], before, afters[i])) {
      (step.kind == StepKind::kCopy ? copies : rest).push_back(std::move(step));
    }
    if (plans[i].askGauges) {
      for (RecordStep& step : CompileGauges(plans[i])) {
        gauges.push_back(std::move(step));
      }
    }
  }
  r.steps = std::move(copies);
  r.steps.insert(r.steps.end(), rest.begin(), rest.end());
  if (std::any_of(plans.begin(), plans.end(),
                  [](const RemovalPlan& folder) { return folder.askGauges; })) {
    // The gauges the question covers stand in the record from its first write, so that a
    // finish of a removal stopped before the answer can still ask it.
    InsertBeforeCfg(r.steps, gauges);
    r.gaugesAsked = true;
  }
  try {
    executor_.Save();
  } catch (const FileSystemError&) {
    DeleteKeptText();
    throw;
  }
  // Set only once the record is saved, so that End after a failed Start neither writes nor deletes
  // a record.
  started_ = true;
}

void RemovalJournal::Confirm(const RemovalPlan& plan, bool gauges) {
  Confirm(plan.askGauges, gauges);
}

// A Yes counts only if the question was asked. The record is saved in either case, even when no
// question was waiting.
void RemovalJournal::Confirm(bool asked, bool gauges) {
  AnswerGauges(stored_.record, gauges && asked);
  executor_.Save();
}

RecordStep* RemovalJournal::Find(StepKind kind, const std::string& path) {
  for (RecordStep& step : stored_.record.steps) {
    // Back-up and copy steps are looked up by their source, the other kinds by `to`, so a move is
    // found by its target.
    const bool file = kind == StepKind::kBackUp || kind == StepKind::kCopy;
    const std::string& stepPath = file ? step.from : step.to;
    if (step.kind == kind && stepPath == path) {
      return &step;
    }
  }
  return nullptr;
}

// Looks only at steps not yet done and tests whether their path still exists. The record is saved
// once at the end, and only if a step was newly marked.
void RemovalJournal::SettleFolder() {
  bool changed = false;
  for (RecordStep& step : stored_.record.steps) {
    if (step.done) {
      continue;
    }
    const bool file = step.kind == StepKind::kBackUp && step.BytesKnown();
    if (file || step.kind == StepKind::kRemoveFolder) {
      try {
        if (!fs_.Exists(file ? step.from : step.to)) {
          step.done = changed = true;
        }
      } catch (const FileSystemError&) {
        // Not known to be gone: left unmarked, as a step still to do.
      }
    }
  }
  if (changed) {
    executor_.Save();
  }
}

bool RemovalJournal::AnyChange() const {
  for (const RecordStep& step : stored_.record.steps) {
    // The copy of aircraft.cfg and the backup folders change nothing of the simulator.
    if (step.done && step.kind != StepKind::kCopy && step.kind != StepKind::kCreateFolder) {
      return true;
    }
  }
  return false;
}

void RemovalJournal::End(bool stopped) {
  if (!started_) {
    return;
  }
  if (stopped && !AnyChange()) {
    // Nothing of the simulator changed: there is nothing to undo or to finish.
    fs_.DeleteFile(stored_.path);
    DeleteKeptText();
    return;
  }
  stored_.record.state = stopped ? RecordState::kStopped : RecordState::kComplete;
  executor_.Save();
}

void RemovalJournal::DeleteKeptText() {
  // Each file has its own try, so one that cannot be deleted does not keep the others, nor hide
  // the error that Start is about to rethrow.
  for (const std::string& kept : keptAfter_) {
    try {
      if (fs_.Exists(kept)) {
        fs_.DeleteFile(kept);
      }
    } catch (const FileSystemError&) {
      // Only a file of the program's own, which emptying Temp_Path takes with the rest.
    }
  }
}

}  // namespace hb
