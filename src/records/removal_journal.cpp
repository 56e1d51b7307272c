// RemovalJournal.
#include "records/removal_journal.h"

#include <algorithm>
#include <ctime>

#include "platform/byte_text.h"
#include "platform/code_page.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "records/compile_removal.h"
#include "simcfg/text_encoding.h"

namespace hb {

namespace {

// How many aircraft sections stand before the variant's own in the file's joined text.
std::size_t SectionPosition(const RemovalPlan& plan, const std::string& cfgBytes) {
  const std::optional<std::string> decoded = DecodeText(cfgBytes, AnsiCodePage());
  if (!decoded) {
    return 0;
  }
  const std::string text = JoinedText(*decoded);
  const std::string& section = plan.selectedAircraft.SectionText;
  std::size_t at = text.find(section);
  for (std::size_t k = 0; k < plan.sectionOccurrence && at != std::string::npos; ++k) {
    at = text.find(section, at + section.size());
  }
  if (at == std::string::npos) {
    return 0;
  }
  const std::string before = ToLower(text.substr(0, at));
  std::size_t count = 0;
  for (std::size_t p = before.find("[fltsim."); p != std::string::npos;
       p = before.find("[fltsim.", p + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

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

void RemovalJournal::Start(const RemovalPlan& plan, const std::string& cfgBytes,
                           const std::optional<std::string>& newCfgBytes) {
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
  r.sectionPosition = SectionPosition(plan, cfgBytes);
  stored_.path = JoinPath(RecordsFolder(plan.backupFolder), r.id + ".json");

  r.steps = CompileRemoval(fs_, plan, cfgBytes, newCfgBytes);
  if (plan.askGauges) {
    // The gauges the question covers stand in the record from its first write, so that a
    // finish of a removal stopped before the answer can still ask it.
    InsertBeforeCfg(r.steps, CompileGauges(plan));
    r.gaugesAsked = true;
  }
  executor_.Save();
  started_ = true;
}

void RemovalJournal::Confirm(const RemovalPlan& plan, bool gauges, const std::string& cfgBytes) {
  RemovalRecord& r = stored_.record;
  for (RecordStep& step : r.steps) {
    if (step.kind == StepKind::kWriteCfg) {
      step.before = cfgBytes;
    }
  }
  AnswerGauges(r, gauges && plan.askGauges);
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
    return;
  }
  stored_.record.state = stopped ? RecordState::kStopped : RecordState::kComplete;
  executor_.Save();
}

}  // namespace hb
