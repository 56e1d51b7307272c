// The steps of a record checked against the disk, settled and undone; StepExecutor carries
// them out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "records/removal_record.h"
#include "records/step_conflict.h"

namespace hb {

// What stands in the way of carrying out `step`, one line each: a file that exists with other
// bytes, a copy whose SHA-256 is not the recorded one, or, where the record knows a backup by
// its size and time of last change, one whose size or time is not. Reads, changes nothing; a
// read that fails is a conflict too.
std::vector<std::string> StepConflicts(FileSystem& fs, const RecordStep& step);

// Marks the steps that the disk shows done though the record does not (the program stopped
// between a step and its mark). Reads only; a read that fails leaves the mark as it is.
void SettleSteps(FileSystem& fs, std::vector<RecordStep>& steps);

// The steps that undo the done steps of `record`, last first. A removal's backups stay where
// they are: its files are copied back, its gauges moved back, and its aircraft.cfg text put
// back, or, when the file has changed since, its section added at the end.
std::vector<RecordStep> UndoSteps(const RemovalRecord& record);

// Reads aircraft.cfg for each write-cfg step that adds a section when the file has changed, and
// fixes the bytes it will write: the step then carries out exactly what it says.
void FixCfgSteps(FileSystem& fs, std::vector<RecordStep>& steps, const std::string& section);

// The same for the undoing of `record`: in a record of several variants each file gets back the
// sections of its variants that are not back already, in the order they stood.
void FixCfgSteps(FileSystem& fs, std::vector<RecordStep>& steps, const RemovalRecord& record);

// The sections of `record`'s variants in the file `cfgPath` that are still removed, in the
// order they stood; the record's one section for a record of one variant.
std::vector<std::string> RemovedSections(const RemovalRecord& record, const std::string& cfgPath);

// The text of aircraft.cfg `bytes` with `section` added as its next aircraft section, in the
// file's own encoding. Throws StepConflict when the text cannot be read or written back.
std::string WithSectionAdded(const std::string& bytes, const std::string& section);

// The joined text of aircraft.cfg `bytes` without `sections` and renumbered, as a removal of
// them would have written it, in the file's own encoding. Throws StepConflict when the text
// cannot be read or written back, or does not hold one of them.
std::string WithSectionsCut(const std::string& bytes, const std::vector<std::string>& sections);

}  // namespace hb
