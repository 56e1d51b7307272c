// RemovalJournal: the record a removal keeps of itself while it runs, written before its first
// change and again as its steps are done, so that it can be undone later, or finished or rolled
// back after the program was stopped half-way.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "app/program_folders.h"
#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "records/record_store.h"
#include "removal/removal_plan.h"

namespace hb {

class RemovalJournal {
 public:
  RemovalJournal(FileSystem& fs, const ProgramFolders& folders) : fs_(fs), folders_(folders) {}

  // Writes the record of `plan` without its gauges, which wait for their question. `cfgBytes`
  // is aircraft.cfg as it stands, `newCfgBytes` what the removal writes (nothing: it deletes
  // it). Throws FileSystemError when the record cannot be written or the folder not walked.
  void Start(const RemovalPlan& plan, const std::string& cfgBytes,
             const std::optional<std::string>& newCfgBytes);

  // The gauges the user agreed to remove, and aircraft.cfg as it stands after the question.
  // Throws FileSystemError when the record cannot be written.
  void Confirm(const RemovalPlan& plan, bool gauges, const std::string& cfgBytes);

  // The copy of `source` stands, its bytes as `backup` tells; for aircraft.cfg, which stays, the
  // copy is then done.
  void BackedUp(const std::string& source, const FileDigest& backup);
  // The backup of `source`, a file that goes, stands as `backup` tells; `moved`: the backup is
  // the file itself, moved there.
  void BackedUp(const std::string& source, const FileStatus& backup, bool moved);
  // The step that takes `path` (a file gone, a folder removed, aircraft.cfg changed) is done.
  // The mark is written with the record's next write, at the latest kMarksPerWrite marks on,
  // or a sixteenth of the steps on in a large record, which each write copies whole: each
  // write costs two flushes to disk, more than a move does, and a mark not yet written when the
  // program stops is one the disk shows anyway (SettleSteps finds it there).
  void Done(StepKind kind, const std::string& path);
  // Marks done what phase 7 took: its files and folders that are gone.
  void SettleFolder();

  bool AnyChange() const;
  // Complete, stopped, or, with nothing changed, no record at all. Throws FileSystemError.
  void End(bool stopped);

  const StoredRecord& stored() const { return stored_; }

 private:
  void Save();
  RecordStep* Find(StepKind kind, const std::string& path);

  static constexpr std::size_t kMarksPerWrite = 16;

  FileSystem& fs_;
  const ProgramFolders& folders_;
  StoredRecord stored_;
  bool started_ = false;
  std::size_t unwrittenMarks_ = 0;
};

}  // namespace hb
