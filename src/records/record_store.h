// Where the removal records lie (Temp_Path/<aircraft folder>/removals/<id>.json) and how they are
// found, named, read and written.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "records/removal_record.h"

namespace hb {

inline constexpr const char* kRecordsFolderName = "removals";

// A record and the file that holds it.
struct StoredRecord {
  std::string path;
  RemovalRecord record;
};

struct RecordListing {
  std::vector<StoredRecord> records;    // newest first
  std::vector<std::string> unreadable;  // "path: reason" for each file that is no record
};

std::string RecordsFolder(const std::string& backupFolder);

// Every record below Temp_Path. Throws FileSystemError when a folder of it cannot be listed:
// a record missed could be an unfinished removal.
RecordListing FindRecords(FileSystem& fs, const ProgramFolders& folders);

// Writes the record in one step, its folder made when missing.
void SaveRecord(FileSystem& fs, const StoredRecord& stored);

// A fresh id from the UTC time `now`, "20261223T222541Z", with "-2", "-3" after it while one of
// `taken` has it already.
std::string NewRecordId(std::time_t now, const RecordListing& taken);
// The same time as the record shows it: "2026-12-23T22:25:41Z".
std::string RecordTime(std::time_t now);

// A record's time ("2026-12-23T22:25:41Z") in the local time zone, "2026-12-23 23:25:41"; a
// text of another form as it is.
std::string LocalRecordTime(const std::string& created);

// Whether the record put the variant back, so that undoing it removes the variant again: a
// restore of a removal, but not a restore of such a restore, which removed it again. A restore
// whose record is gone is taken for one of a removal.
bool RecordPutBack(const RecordListing& listing, const RemovalRecord& record);

// The record of `id`, or nullptr.
StoredRecord* FindRecord(RecordListing& listing, const std::string& id);

// What emptying Temp_Path takes with it, under its question: "3 removal records go with it:
// those removals can no longer be restored."; a folder of records that cannot be listed says so.
std::string RecordsGoingWithTemp(FileSystem& fs, const ProgramFolders& folders);

// The records that were cut short: in progress, oldest first.
std::vector<StoredRecord> UnfinishedRecords(const RecordListing& listing);

}  // namespace hb
