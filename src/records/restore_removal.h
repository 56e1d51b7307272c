// Undoing a removal from its record, and finishing or rolling back one that was cut short.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "records/record_store.h"

namespace hb {

enum class RestoreOutcome {
  kDone,
  kCancelled,
  kBusy,           // another copy of the program is changing files
  kRefused,        // nothing changed: no such record, one restored already, or conflicts
  kFailed,         // the lock file cannot be opened: nothing changed
  kFailedPartWay,  // a step failed: what was done stays recorded, so it can be undone
};

// What a restore of one record would do, worked out without changing anything.
struct RestorePlan {
  StoredRecord target;
  std::vector<RecordStep> steps;       // the steps that undo it, in order
  std::vector<std::string> conflicts;  // what stands in the way; then nothing may be done
  std::string refusal;                 // why it cannot be restored at all
  // The restore of one variant of a removal of several: which of target.record.variants.
  std::optional<std::size_t> variant;
};

// Reads the records and the files the steps touch. Throws FileSystemError when the records
// cannot be read.
RestorePlan PlanRestore(FileSystem& fs, const ProgramFolders& folders, const std::string& id);

// The same for the variant titled `title` of a removal of several at once (the first so titled
// that is not back yet): the files of its aircraft folder and the set's gauges come back, and
// its aircraft.cfg gets its section alone; the record keeps the others to restore. A record of
// one variant of that title is restored whole.
RestorePlan PlanVariantRestore(FileSystem& fs, const ProgramFolders& folders, const std::string& id,
                               const std::string& title);

// One line per step, as the question and hbroom restore --dry-run show them.
std::vector<std::string> RestoreStepLines(const std::vector<RecordStep>& steps);

// The record a restore undoes, as its question names it: "Cub (removed 2026-12-23 23:25:41)",
// "(put back ...)" or "(removed again ...)", in local time.
std::string UndoneRecordText(const RecordListing& listing, const RemovalRecord& record);

// Restores the record `id`: checks every backup and every file in the way, asks (unless
// `ask` is false), carries the steps out under a record of its own, and rebuilds `inventory`.
RestoreOutcome RestoreRemoval(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                              const std::string& id, bool ask, Frontend& frontend);

// Restores the variant titled `title` of the record `id`, as PlanVariantRestore plans it.
RestoreOutcome RestoreVariant(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                              const std::string& id, const std::string& title, bool ask,
                              Frontend& frontend);

enum class Recovery { kFinish, kRollBack };

// Finishes, or rolls back, the record `id` of a removal or restore that was cut short, then
// rebuilds `inventory` unless it is null.
RestoreOutcome RecoverRemoval(FileSystem& fs, const ProgramFolders& folders, Inventory* inventory,
                              const std::string& id, Recovery how, Frontend& frontend);

enum class RecordsOf {
  kThisSimFolder,  // made for the simulator folder of `folders`, or before records kept theirs
  kAnySimFolder,   // all of Temp_Path's: what emptying it would take
};

// The records of removals and restores that were cut short, oldest first, of the simulator
// folders `which` says; a record whose own restore was cut short is left to that restore.
// Throws FileSystemError.
std::vector<StoredRecord> UnfinishedRemovals(FileSystem& fs, const ProgramFolders& folders,
                                             RecordsOf which = RecordsOf::kThisSimFolder);

// "The removal of "<title>" was cut short (record <id>)."
std::string CutShortText(const RemovalRecord& record);

// At start-up, before the first inventory: for each unfinished record, asks whether to finish
// it, then whether to roll it back; a record with two No answers waits for the next start.
// Returns whether there was any.
bool OfferRecovery(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend);

}  // namespace hb
