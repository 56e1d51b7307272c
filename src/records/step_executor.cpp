// StepExecutor.
#include "records/step_executor.h"

#include <algorithm>
#include <vector>

#include "platform/backup_target.h"
#include "platform/path.h"
#include "platform/path_key.h"
#include "platform/worker_threads.h"
#include "records/backup_copies.h"
#include "records/cfg_text.h"
#include "records/file_mark.h"
#include "records/parallel_work.h"

namespace hb {

void ThrowFirstError(const BackupOutcome& outcome) {
  for (const std::optional<FileSystemError>* error :
       {&outcome.copyError, &outcome.readError, &outcome.deleteError}) {
    if (*error) {
      throw **error;
    }
  }
}

std::optional<std::string> StepExecutor::CarryOut(RecordStep& step) {
  switch (step.kind) {
    case StepKind::kBackUp:
    case StepKind::kMove:
      MoveThroughCopy(step);
      break;
    case StepKind::kCopy:
      Copy(step);
      break;
    case StepKind::kDelete: {
      const std::optional<FileMark> there = MarkOf(fs_, step.to, step);
      if (!there) {
        break;
      }
      // Deleted only while its copy still holds the same bytes.
      if (*there != RecordedMark(step) || MarkOf(fs_, step.from, step) != RecordedMark(step)) {
        throw StepConflict{step.to + " or its copy " + step.from + " has changed"};
      }
      // Put back by this program with its attributes: a read-only one goes too.
      fs_.SetAttributesNormal(step.to);
      fs_.DeleteFile(step.to);
      break;
    }
    case StepKind::kCreateFolder:
      MakeFolder(step);
      break;
    case StepKind::kRemoveFolder:
      if (fs_.Exists(step.to)) {
        if (!fs_.List(step.to, "*.*", ListFilter::kEverything).empty()) {
          Marked();
          return "The folder " + step.to + " stays: it is not empty.";
        }
        RemoveFolder(step);
      }
      break;
    case StepKind::kWriteCfg:
      WriteCfg(step);
      break;
  }
  Mark(step);
  return std::nullopt;
}

// A file taken to its backup, or a gauge moved back and forth: the copy first, then, once it
// stands, the deletion. Safe to repeat after a stop in between.
void StepExecutor::MoveThroughCopy(RecordStep& step) {
  const std::optional<FileMark> there = MarkOf(fs_, step.to, step);
  const std::optional<FileMark> here = MarkOf(fs_, step.from, step);
  if (there) {
    const std::optional<FileMark> shared =
        step.BytesKnown() ? SharedMark(fs_, step, *there, RecordedMark(step)) : there;
    if (!shared) {
      throw StepConflict{step.to + " holds other bytes than the recorded copy"};
    }
    // A shared mark other than its own was found by comparing the two files' bytes.
    if (here && *shared == *there && *here != *there) {
      throw StepConflict{step.to + " holds other bytes than " + step.from};
    }
    TakeMark(step, *shared);
    if (!here) {
      return;
    }
  } else {
    if (!here) {
      throw StepConflict{"neither " + step.from + " nor its copy " + step.to + " exists"};
    }
    if (step.BytesKnown() && *here != RecordedMark(step)) {
      throw StepConflict{step.from + " holds other bytes than the recorded ones"};
    }
    fs_.CreateFoldersSpeltAs(ParentFolder(step.to), ParentFolder(step.from));
  }
  // A removal deletes what its folder held with the folder, read-only files too; a gauge that
  // is read-only stays. A backup moved back goes from the backups whatever its attributes, as
  // the copy of one put back does. On one volume a move is one rename.
  const bool backupMovedBack = step.kind == StepKind::kMove && !step.gauge;
  const BackupTask task{&step, there.has_value(), true,
                        backupMovedBack || (!step.gauge && AircraftFolderGoes())};
  BackUp(std::span(&task, 1), step.kind == StepKind::kMove,
         [](std::size_t, const BackupOutcome& outcome) { ThrowFirstError(outcome); });
}

void StepExecutor::Copy(RecordStep& step) {
  if (const std::optional<FileMark> there = MarkOf(fs_, step.to, step)) {
    // A copy made just before a stop has no recorded bytes yet: its source tells.
    const std::optional<FileMark> expected = step.BytesKnown()
                                                 ? std::optional<FileMark>(RecordedMark(step))
                                                 : MarkOf(fs_, step.from, step);
    const std::optional<FileMark> shared =
        expected ? SharedMark(fs_, step, *there, *expected) : std::nullopt;
    if (!shared) {
      throw StepConflict{step.to + " exists with other bytes"};
    }
    TakeMark(step, *shared);
    return;
  }
  // A copy not yet made has no recorded bytes to check its source against.
  if (step.BytesKnown() && MarkOf(fs_, step.from, step) != RecordedMark(step)) {
    throw StepConflict{step.from + " is missing or has changed"};
  }
  fs_.CreateFoldersSpeltAs(ParentFolder(step.to), ParentFolder(step.from));
  BackUpOne({&step, false, false});
}

void StepExecutor::WriteCfg(RecordStep& step) {
  const std::optional<FileDigest> current = CurrentDigest(fs_, step.to);
  if (SameText(current, step.after)) {
    return;
  }
  if (!SameText(current, step.before)) {
    throw StepConflict{step.to + " has changed since the record was made"};
  }
  try {
    PrepareCfg(step);
    CommitCfg(step);
  } catch (const FileSystemError&) {
    try {
      DiscardCfg();
    } catch (const FileSystemError&) {
      // The error of the step is the one to report; the program's temporary file is taken
      // away by the next run that works in this folder.
    }
    throw;
  }
}

void StepExecutor::BackUpOne(const BackupTask& task) {
  BackUp(std::span(&task, 1), false,
         [](std::size_t, const BackupOutcome& outcome) { ThrowFirstError(outcome); });
}

void StepExecutor::BackUp(std::span<const BackupTask> tasks, bool mayMove,
                          const std::function<void(std::size_t, const BackupOutcome&)>& take) {
  // As many threads as the walk takes: a copy waits on the disk, its hash and the deletion on
  // the processor, and a few at once keep both busy.
  const unsigned threads = tasks.size() > 1 && fs_.ConcurrentChanges() ? WorkerThreadCount() : 1;
  BackupCopies copies(fs_, threads);
  // For each task, the number of its copy job; none for a file moved to its backup.
  std::vector<std::optional<std::size_t>> jobs(tasks.size());
  const auto start = [&](std::size_t i) {
    const BackupTask& task = tasks[i];
    if (task.standing || !mayMove || !Moved(*task.step)) {
      jobs[i] = copies.Add(
          {task.step->from, task.step->to, !task.standing, task.thenDelete, task.anyAttributes});
    }
  };
  if (copies.Parallel()) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      start(i);
    }
  }
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (!copies.Parallel()) {
      start(i);
    }
    BackupOutcome outcome;
    if (!jobs[i]) {
      outcome.moved = true;
      take(i, outcome);
      continue;
    }
    BackupResult result = copies.Take(*jobs[i]);
    RecordStep& step = *tasks[i].step;
    if (!result.copyError && !result.readError) {
      // A copy is hashed, one more read of it, so that its restore can tell it is the same;
      // a step that knows its bytes by size and time keeps knowing them so.
      if (step.modified) {
        TakeMark(step, MarkOfFile(fs_, step.to, step));
      } else {
        step.size = result.digest.size;
        step.sha256 = std::move(result.digest.sha256);
      }
      step.moved = false;
      copiedAs_[step.from] = result.copiedAs;
    }
    outcome.copyError = std::move(result.copyError);
    outcome.readError = std::move(result.readError);
    outcome.deleteError = std::move(result.deleteError);
    take(i, outcome);
  }
}

void StepExecutor::DeleteBackedUp(const RecordStep& step) {
  if (step.kind != StepKind::kBackUp || !step.BytesKnown()) {
    throw FileSystemError("delete", step.from, "its backup copy has not been read back");
  }
  if (const auto copied = copiedAs_.find(step.from); copied != copiedAs_.end()) {
    CheckUnchangedSinceCopy(fs_, step.from, copied->second);
  } else if (MarkOf(fs_, step.from, step) != RecordedMark(step)) {
    // Copied by an earlier run: only its bytes tell.
    throw FileSystemError("delete", step.from, kWrittenSinceCopy);
  }
  fs_.SetAttributesNormal(step.from);
  fs_.DeleteFile(step.from);
}

// Backs the file of `step` up by moving it: one rename leaves what the copy and the deletion
// would leave, and it cannot stop half-way; a move never replaces a file at its target. False,
// having changed nothing, where the move cannot be made or a query on the way has no answer;
// the copy then takes over and meets what it always met, with the same messages: a read-only
// file, which a move refuses as a deletion does, is copied, then stays or goes as it always did.
bool StepExecutor::Moved(RecordStep& step) {
  FileStatus status;
  try {
    if (!OnOneVolume(step.from, step.to)) {
      return false;
    }
    // Taken before: a rename keeps the size and the time of last change.
    status = fs_.GetFileStatus(step.from);
    fs_.MoveFile(step.from, step.to);
  } catch (const FileSystemError&) {
    return false;
  }
  step.size = status.size;
  step.sha256.clear();
  step.modified = status.modified;
  step.moved = true;
  movedInto_.insert(ParentFolder(step.to));
  return true;
}

// Asked once for each pair of folders. A query that fails throws, and is asked again for the
// next file.
bool StepExecutor::OnOneVolume(const std::string& from, const std::string& to) {
  std::pair<std::string, std::string> folders(ParentFolder(from), ParentFolder(to));
  const auto known = sameVolume_.find(folders);
  if (known != sameVolume_.end()) {
    return known->second;
  }
  const bool same = fs_.SameVolume(folders.first, folders.second);
  sameVolume_.emplace(std::move(folders), same);
  return same;
}

void StepExecutor::MakeFolder(const RecordStep& step) {
  if (!step.diskName.empty()) {
    fs_.CreateFoldersNamed(step.to, step.diskName);
    return;
  }
  const std::string model = CounterpartOf(step.to);
  if (model.empty()) {
    fs_.CreateFolders(step.to);
  } else {
    fs_.CreateFoldersSpeltAs(step.to, model);
  }
}

std::string StepExecutor::CounterpartOf(const std::string& folder) {
  if (!counterparts_) {
    counterparts_.emplace();
    for (const RecordStep& step : stored_.record.steps) {
      if (step.kind != StepKind::kBackUp && step.kind != StepKind::kCopy &&
          step.kind != StepKind::kMove) {
        continue;
      }
      // Up both paths while they name their folders alike: above that (the aircraft folder
      // of the backups is lower-cased) the two trees no longer mirror each other.
      std::string to = step.to;
      std::string from = step.from;
      while (to.rfind(kSep) != std::string::npos && from.rfind(kSep) != std::string::npos) {
        to = ParentFolder(to);
        from = ParentFolder(from);
        if (to.empty() || to.substr(to.rfind(kSep) + 1) != from.substr(from.rfind(kSep) + 1) ||
            !counterparts_->emplace(PathKey(to), from).second) {
          break;
        }
      }
    }
  }
  const auto found = counterparts_->find(PathKey(folder));
  return found == counterparts_->end() ? std::string() : found->second;
}

// Whether the record removes the aircraft folder itself: the step was made from the record's
// own spelling of it, so the spelling tells.
bool StepExecutor::AircraftFolderGoes() const {
  const RemovalRecord& record = stored_.record;
  const std::string folder = WithoutTrailingSeparators(record.aircraftFolder);
  for (const RecordStep& step : record.steps) {
    if (step.kind == StepKind::kRemoveFolder && step.to == folder) {
      return record.kind == RecordKind::kRemoval;
    }
  }
  return false;
}

void StepExecutor::PrepareCfg(const RecordStep& step) {
  if (step.after) {
    PrepareCfg(step, TextBytes(fs_, *step.after));
  }
}

void StepExecutor::PrepareCfg(const RecordStep& step, const std::string& bytes) {
  prepared_[step.to] = fs_.WriteReplacement(step.to, bytes);
}

void StepExecutor::PrepareCfgs(const std::vector<const RecordStep*>& steps) {
  std::vector<std::string> written(steps.size());
  const unsigned threads = steps.size() > 1 && fs_.ConcurrentChanges() ? WorkerThreadCount() : 1;
  try {
    ForEachOnThreads(steps.size(), threads, [&](std::size_t i) {
      if (steps[i]->after) {
        written[i] = fs_.WriteReplacement(steps[i]->to, TextBytes(fs_, *steps[i]->after));
      }
    });
  } catch (...) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (!written[i].empty()) {
        prepared_[steps[i]->to] = written[i];
      }
    }
    throw;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!written[i].empty()) {
      prepared_[steps[i]->to] = written[i];
    }
  }
}

void StepExecutor::CommitCfg(const RecordStep& step) {
  if (!step.after) {
    fs_.DeleteFile(step.to);
    return;
  }
  auto prepared = prepared_.find(step.to);
  if (prepared == prepared_.end()) {
    PrepareCfg(step);
    prepared = prepared_.find(step.to);
  }
  fs_.CommitReplacement(prepared->second, step.to);
  prepared_.erase(prepared);  // renamed into the file
}

void StepExecutor::DiscardCfg() {
  // Each is tried; the first that cannot be deleted is reported once all were tried.
  std::optional<FileSystemError> failed;
  for (const auto& [file, prepared] : std::exchange(prepared_, {})) {
    try {
      if (fs_.Exists(prepared)) {
        fs_.DeleteFile(prepared);
      }
    } catch (const FileSystemError& error) {
      if (!failed) {
        failed = error;
      }
    }
  }
  if (failed) {
    throw *failed;
  }
}

void StepExecutor::DiscardCfg(const RecordStep& step) {
  const auto prepared = prepared_.find(step.to);
  if (prepared == prepared_.end()) {
    return;
  }
  const std::string path = prepared->second;
  prepared_.erase(prepared);
  if (fs_.Exists(path)) {
    fs_.DeleteFile(path);
  }
}

std::vector<std::string> StepExecutor::GiveBackFolderAttributes() {
  std::vector<std::string> notes;
  const std::vector<RecordStep>& steps = stored_.record.steps;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (it->kind != StepKind::kCreateFolder || !it->done || !it->folderAttributes) {
      continue;
    }
    try {
      fs_.SetFolderAttributes(it->to, *it->folderAttributes);
    } catch (const FileSystemError& error) {
      notes.push_back("The folder " + it->to +
                      " is back without its attributes: " + error.reason());
    }
  }
  return notes;
}

void StepExecutor::Mark(RecordStep& step) {
  step.done = true;
  Marked();
}

void StepExecutor::Marked() {
  const std::size_t steps = stored_.record.steps.size();
  if (marking_ == Marking::kEachStep || ++unwrittenMarks_ >= std::max(kMarksPerWrite, steps / 16)) {
    Save();
  }
}

void StepExecutor::Save() {
  for (const std::string& folder : movedInto_) {
    fs_.FlushFolder(folder);
  }
  movedInto_.clear();
  SaveRecord(fs_, stored_);
  unwrittenMarks_ = 0;
}

}  // namespace hb
