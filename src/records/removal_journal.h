// RemovalJournal: the record a removal keeps of itself while it runs. Its plan is compiled into
// the record's steps before the first change, the record written; its executor then carries
// the steps out and marks them, so that the removal can be undone later, or finished or rolled
// back after the program was stopped half-way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "records/record_store.h"
#include "records/step_executor.h"
#include "removal/removal_plan.h"

namespace hb {

// Puts `gauges` before the aircraft.cfg step, as they are carried out.
void InsertBeforeCfg(std::vector<RecordStep>& steps, const std::vector<RecordStep>& gauges);

// The gauge question of `record`, waiting, answered: its gauge steps stay only for a Yes.
void AnswerGauges(RemovalRecord& record, bool yes);

// The title of the record of a removal of several variants, as the Restore window lists it:
// "12 variants: A, B, C...", the first three titles.
std::string SetRecordTitle(const std::vector<std::string>& titles);

// Where the record of a removal of the folders `plans` lies: the records folder of their backup
// folder, or, when they have several, the one of Temp_Path, which holds them all.
std::string RecordsFolderOf(const ProgramFolders& folders, const std::vector<RemovalPlan>& plans);

class RemovalJournal {
 public:
  RemovalJournal(FileSystem& fs, const ProgramFolders& folders) : fs_(fs), folders_(folders) {}

  // Writes the record of `plan`, with the gauges its question covers waiting for the answer.
  // `cfg` is aircraft.cfg as it stands, the bytes of the copy the plan keeps of it;
  // `newCfgBytes` what the removal writes (nothing: it deletes it), kept first in a file beside
  // the record, and let go before the record is written: they may be as large as the file.
  // Throws FileSystemError when either cannot be written or the folder not walked.
  void Start(const RemovalPlan& plan, const FileDigest& cfg,
             std::optional<std::string> newCfgBytes);
  // The same for the plans of a removal of several variants, one record for them all: the
  // copies of their aircraft.cfg files first, then the gauges, then each folder's steps.
  void Start(const std::vector<RemovalPlan>& plans, const std::vector<FileDigest>& cfgs,
             std::vector<std::optional<std::string>> newCfgBytes);

  // The gauges the user agreed to remove. Throws FileSystemError when the record cannot be
  // written.
  void Confirm(const RemovalPlan& plan, bool gauges);
  void Confirm(bool asked, bool gauges);

  // The step of `kind` that takes `path` (the source of a file, the folder or file changed):
  // nullptr when the record has none.
  RecordStep* Find(StepKind kind, const std::string& path);
  // What carries out the record's steps and marks them.
  StepExecutor& executor() { return executor_; }

  // Marks done what phase 7 took: its files and folders that are gone.
  void SettleFolder();

  bool AnyChange() const;
  // Complete, stopped, or, with nothing changed, no record at all. Throws FileSystemError.
  void End(bool stopped);

  const StoredRecord& stored() const { return stored_; }
  RemovalRecord& record() { return stored_.record; }

 private:
  // Deletes the file that keeps the new text of aircraft.cfg, which no record names any more.
  void DeleteKeptText();

  FileSystem& fs_;
  const ProgramFolders& folders_;
  StoredRecord stored_;
  StepExecutor executor_{fs_, stored_, Marking::kBatched};
  bool started_ = false;
  // The files that keep the new texts of aircraft.cfg, once written.
  std::vector<std::string> keptAfter_;
};

}  // namespace hb
