// StepExecutor: the one place where the steps of a record are carried out and marked done, by
// a removal as it runs, by a finish that resumes one, and by a restore or a roll-back running
// the steps that undo one. The two rules that outrank everything are kept here and nowhere
// else: a file is deleted only once its copy has been read back whole (or it was moved there in
// one rename), and a copy never goes over a file that stands at its name.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/file_system_error.h"
#include "platform/path_key.h"
#include "records/record_store.h"
#include "records/step_conflict.h"

namespace hb {

enum class Marking {
  kEachStep,  // the record is written after every step
  // Written at the latest kMarksPerWrite marks on, or a sixteenth of the steps on in a large
  // record, which each write copies whole: each write costs two flushes to disk, more than a
  // move does, and a mark not yet written when the program stops is one the disk shows anyway
  // (SettleSteps finds it there). A removal, a restore, a finish, a roll-back.
  kBatched,
};

// A backup step of a run, with what the caller knows of it.
struct BackupTask {
  RecordStep* step = nullptr;
  bool standing = false;       // its backup stands already with the same bytes: it is only read
  bool thenDelete = true;      // the source goes once its backup has been read back whole
  bool anyAttributes = false;  // it goes whatever its attributes: its folder goes with it
};

// What became of a task: moved, or copied with at most one error, the first operation that
// failed, the later ones not tried.
struct BackupOutcome {
  bool moved = false;
  std::optional<FileSystemError> copyError;
  std::optional<FileSystemError> readError;  // the backup could not be read back: its source stays
  std::optional<FileSystemError> deleteError;
};

// Throws the error of `outcome`, if it has one.
void ThrowFirstError(const BackupOutcome& outcome);

class StepExecutor {
 public:
  StepExecutor(FileSystem& fs, StoredRecord& stored, Marking marking)
      : fs_(fs), stored_(stored), marking_(marking) {}

  // Checks the disk against `step`, one of the record's, carries it out and marks it. A step
  // found done already is left as it is, so each can be carried out again after a stop between
  // it and its mark. Returns a note when the step found nothing to do that it should say (a
  // folder not empty; the step then stays unmarked). Throws FileSystemError when an operation or
  // the record's write fails, StepConflict when the disk is not as the step expects.
  std::optional<std::string> CarryOut(RecordStep& step);

  // Carries out a run of backup steps, filling in what each backup holds, and hands each
  // outcome to `take` in the order of `tasks`, so what the caller notes and marks does not
  // depend on which copy finished first. With `mayMove`, a file whose folder and backup folder
  // lie on one volume is moved in one rename; the others are copied, on a few threads where the
  // file system allows it (HB_THREADS), read back, and deleted where asked. Marks nothing: the
  // caller marks each step in its own failure regime.
  void BackUp(std::span<const BackupTask> tasks, bool mayMove,
              const std::function<void(std::size_t, const BackupOutcome&)>& take);

  // The aircraft.cfg step in two halves: its new text written beside the file, which changes
  // nothing, then one rename over it (or, without a new text, the file's deletion). The text is
  // read from the file that keeps it, checked against its SHA-256 (StepConflict when it differs),
  // unless the caller holds its bytes.
  void PrepareCfg(const RecordStep& step);
  void PrepareCfg(const RecordStep& step, const std::string& bytes);
  // The first half of several aircraft.cfg steps, of several files, on a few threads where the
  // file system allows it; the texts written wait all the same when one fails, whose error is
  // thrown (the first of `steps` that failed).
  void PrepareCfgs(const std::vector<const RecordStep*>& steps);
  void CommitCfg(const RecordStep& step);
  // Deletes the new texts waiting beside their files (those not committed, or one a commit
  // left); or the one of `step`'s file alone.
  void DiscardCfg();
  void DiscardCfg(const RecordStep& step);

  // Deletes the file of a back-up step whose backup has been read back, whatever its attributes:
  // what an aircraft folder that goes takes with it. Throws FileSystemError, for a step whose
  // backup was not read back too, and for a file written since it was copied (it stays).
  void DeleteBackedUp(const RecordStep& step);

  // Makes the folder of a create-folder step under the disk name the record kept for it, or,
  // in a record that kept none, spelt on disk as the folder its files come from or go back to
  // (a backup folder as the folder it backs up, a folder put back as its backup).
  void MakeFolder(const RecordStep& step);
  void RemoveFolder(const RecordStep& step) { fs_.RemoveFolder(step.to); }

  // Gives each folder that a done create-folder step of the record made back what it had of
  // its own before its removal, deepest first, once the files are back in it: a mode without
  // write permission set earlier would keep them out. Returns a line for each folder that could
  // not take it; the folder and its files stay as they are.
  std::vector<std::string> GiveBackFolderAttributes();

  // Marks `step` done; the record is written as the marking says. Throws FileSystemError when
  // it cannot be written.
  void Mark(RecordStep& step);
  // Writes the record now.
  void Save();

 private:
  static constexpr std::size_t kMarksPerWrite = 16;

  void Marked();
  void MoveThroughCopy(RecordStep& step);
  void Copy(RecordStep& step);
  void WriteCfg(RecordStep& step);
  // One backup task on this thread; its first error is thrown.
  void BackUpOne(const BackupTask& task);
  bool Moved(RecordStep& step);
  bool OnOneVolume(const std::string& from, const std::string& to);
  bool AircraftFolderGoes() const;
  // The folder at the other end of the record's file steps below `folder`; empty when none.
  std::string CounterpartOf(const std::string& folder);

  FileSystem& fs_;
  StoredRecord& stored_;
  const Marking marking_;
  std::size_t unwrittenMarks_ = 0;
  // The new aircraft.cfg texts, beside their files, by the file.
  std::map<std::string, std::string> prepared_;
  // The size and time of last change each source copied in this run had before its copy, by
  // its path: a source deleted later must still show them.
  std::map<std::string, FileStatus> copiedAs_;
  // The folders files were moved into since the record was last written: flushed before it is,
  // so that no mark it writes stands for a rename a crash could undo.
  std::set<std::string> movedInto_;
  // Whether a source folder and a backup folder are on one volume.
  std::map<std::pair<std::string, std::string>, bool> sameVolume_;
  // Each folder a file step of the record copies into or out of, by its key, with the folder
  // at the step's other end; made at the first look-up.
  std::optional<std::map<PathKey, std::string>> counterparts_;
};

}  // namespace hb
