// RemovalJournal.
#include "records/removal_journal.h"

#include <algorithm>
#include <ctime>

#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "records/cfg_text.h"
#include "records/compile_removal.h"

namespace hb {

void InsertBeforeCfg(std::vector<RecordStep>& steps, const std::vector<RecordStep>& gauges) {
  auto at = steps.begin();
  while (at != steps.end() && at->kind != StepKind::kWriteCfg) {
    ++at;
  }
  steps.insert(at, gauges.begin(), gauges.end());
}

void AnswerGauges(RemovalRecord& record, bool yes) {
  if (!record.gaugesAsked) {
    return;
  }
  record.gaugesAsked = false;
  if (!yes) {
    std::erase_if(record.steps, [](const RecordStep& step) { return step.gauge; });
  }
}

void RemovalJournal::Start(const RemovalPlan& plan, const FileDigest& cfg,
                           std::optional<std::string> newCfgBytes) {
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
  const std::string records = RecordsFolder(plan.backupFolder);
  stored_.path = JoinPath(records, r.id + ".json");

  // The text before is the one the removal's own copy of aircraft.cfg keeps; the new one gets a
  // file of its own, written before the record that names it.
  CfgText before;
  before.file = plan.cfgFile.backup;
  before.size = cfg.size;
  before.sha256 = cfg.sha256;
  std::optional<CfgText> after;
  if (newCfgBytes) {
    fs_.CreateFolders(records);
    after = KeepText(fs_, JoinPath(records, r.id + ".after.cfg"), *newCfgBytes);
    keptAfter_ = after->file;
    newCfgBytes.reset();
  }
  r.steps = CompileRemoval(fs_, plan, before, after);
  if (plan.askGauges) {
    // The gauges the question covers stand in the record from its first write, so that a
    // finish of a removal stopped before the answer can still ask it.
    InsertBeforeCfg(r.steps, CompileGauges(plan));
    r.gaugesAsked = true;
  }
  try {
    executor_.Save();
  } catch (const FileSystemError&) {
    DeleteKeptText();
    throw;
  }
  started_ = true;
}

void RemovalJournal::Confirm(const RemovalPlan& plan, bool gauges) {
  AnswerGauges(stored_.record, gauges && plan.askGauges);
  executor_.Save();
}

RecordStep* RemovalJournal::Find(StepKind kind, const std::string& path) {
  for (RecordStep& step : stored_.record.steps) {
    const bool file = kind == StepKind::kBackUp || kind == StepKind::kCopy;
    const std::string& stepPath = file ? step.from : step.to;
    if (step.kind == kind && stepPath == path) {
      return &step;
    }
  }
  return nullptr;
}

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
  try {
    if (!keptAfter_.empty() && fs_.Exists(keptAfter_)) {
      fs_.DeleteFile(keptAfter_);
    }
  } catch (const FileSystemError&) {
    // Only a file of the program's own, which emptying Temp_Path takes with the rest.
  }
}

}  // namespace hb
