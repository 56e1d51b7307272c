// FindRecords, SaveRecord and record ids.
#include "records/record_store.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/working_folders.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

namespace {

// Finds the JSON records below the temp folder, names and writes new ones, and answers questions
// about a listing of them. FindRecords walks the folder tree through Collect and returns a
// RecordListing sorted by descending id. NewRecordId, RecordPutBack, FindRecord and
// UnfinishedRecords work on such a listing alone, so they know the disk only as it was when the
// listing was made. UnfinishedRecords relies on the sort order, because it reads the listing
// backwards.
std::string UtcText(std::time_t now, const char* format) {
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

// The UTC time of "2026-12-23T22:25:41Z".
std::optional<std::time_t> ParseUtc(const std::string& text) {
  std::tm utc{};
  char zone = 0;
  // sscanf accepts shorter fields than the widths given, so the length of 20 is checked as well;
  // the seventh conversion takes the last character, which has to be Z.
  if (text.size() != 20 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone) != 7 ||
      zone != 'Z') {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
#ifdef _WIN32
  const std::time_t time = _mkgmtime(&utc);
#else
  const std::time_t time = timegm(&utc);
#endif
  // The conversion reports failure as -1, which is also the value of 1969-12-31T23:59:59Z; that
  // one second therefore counts as not parsed.
  if (time == static_cast<std::time_t>(-1)) {
    return std::nullopt;
  }
  return time;
}

// Reads the records of this folder when the flag says it is a records folder, then descends into
// its subfolders. The flag is worked out by the caller from the folder's name, so records folders
// are found at any depth.
void Collect(FileSystem& fs, const std::string& folder, bool isRecordsFolder,
             RecordListing& listing) {
  if (isRecordsFolder) {
    for (const DirEntry& entry : fs.List(folder, "*.json", ListFilter::kPlain)) {
      const std::string path = JoinPath(folder, entry.name);
      // A file that cannot be read or parsed is noted and the search goes on, while a failing List
      // is not caught here and ends the whole search.
      try {
        listing.records.push_back({path, ParseRecord(fs.ReadFile(path))});
      } catch (const RecordFormatError& error) {
        listing.unreadable.push_back(path + ": " + error.reason);
      } catch (const FileSystemError& error) {
        listing.unreadable.push_back(path + ": " + error.reason());
      }
    }
  }
  for (const DirEntry& entry : fs.List(folder, "*.*", ListFilter::kWithFolders)) {
    // Without skipping "." and ".." the recursion would not end, and following links could lead
    // out of the tree or round in a circle.
    if (entry.name == "." || entry.name == ".." || !(entry.attributes & kAttrDirectory) ||
        entry.isLink) {
      continue;
    }
    Collect(fs, JoinPath(folder, entry.name), EqualsNoCase(entry.name, kRecordsFolderName),
            listing);
  }
}

}  // namespace

std::string RecordsFolder(const std::string& backupFolder) {
  return JoinPath(backupFolder, kRecordsFolderName);
}

RecordListing FindRecords(FileSystem& fs, const ProgramFolders& folders) {
  RecordListing listing;
  Collect(fs, JoinPath(folders.AppFolder, kTempFolderName), false, listing);
  // Ids are UTC times, so their order is the order the records were made in.
  std::stable_sort(
      listing.records.begin(), listing.records.end(),
      [](const StoredRecord& a, const StoredRecord& b) { return a.record.id > b.record.id; });
  return listing;
}

void SaveRecord(FileSystem& fs, const StoredRecord& stored) {
  fs.CreateFolders(ParentFolder(stored.path));
  fs.WriteFileAtomic(stored.path, RecordJson(stored.record));
}

std::string NewRecordId(std::time_t now, const RecordListing& taken) {
  const std::string base = UtcText(now, "%Y%m%dT%H%M%SZ");
  // With "20261223T222541Z" and "20261223T222541Z-2" both taken, n reaches 3 and the id ends in
  // "-3".
  for (int n = 1;; ++n) {
    const std::string id = n == 1 ? base : base + "-" + std::to_string(n);
    const bool used = std::any_of(taken.records.begin(), taken.records.end(),
                                  [&](const StoredRecord& s) { return s.record.id == id; });
    if (!used) {
      return id;
    }
  }
}

std::string RecordTime(std::time_t now) {
  return UtcText(now, "%Y-%m-%dT%H:%M:%SZ");
}

std::string LocalRecordTime(const std::string& created) {
  const std::optional<std::time_t> time = ParseUtc(created);
  if (!time) {
    return created;
  }
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &*time);
#else
  localtime_r(&*time, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Follows the `of` ids back and flips the answer at each restore. A restore of a removal gives
// true after one flip, a restore of that restore gives false after two, and a removal itself gives
// false.
bool RecordPutBack(const RecordListing& listing, const RemovalRecord& record) {
  bool putBack = false;
  const RemovalRecord* at = &record;
  // Each restore undoes the one before it; a chain longer than the listing is a loop.
  for (std::size_t hops = 0; at->kind == RecordKind::kRestore && hops <= listing.records.size();
       ++hops) {
    putBack = !putBack;
    const auto undone =
        std::find_if(listing.records.begin(), listing.records.end(),
                     [&](const StoredRecord& stored) { return stored.record.id == at->of; });
    if (undone == listing.records.end()) {
      break;
    }
    at = &undone->record;
  }
  return putBack;
}

// The pointer leads into the listing's vector, so it holds only while the listing lives and its
// records are not added to, removed or reordered.
StoredRecord* FindRecord(RecordListing& listing, const std::string& id) {
  for (StoredRecord& stored : listing.records) {
    if (stored.record.id == id) {
      return &stored;
    }
  }
  return nullptr;
}

std::vector<StoredRecord> UnfinishedRecords(const RecordListing& listing) {
  std::vector<StoredRecord> unfinished;
  for (auto it = listing.records.rbegin(); it != listing.records.rend(); ++it) {
    if (it->record.state == RecordState::kInProgress) {
      unfinished.push_back(*it);
    }
  }
  return unfinished;
}

std::string RecordsGoingWithTemp(FileSystem& fs, const ProgramFolders& folders) {
  std::size_t count = 0;
  try {
    const RecordListing listing = FindRecords(fs, folders);
    // Unreadable files count too, since they are lost with the folder just the same.
    count = listing.records.size() + listing.unreadable.size();
  } catch (const FileSystemError& error) {
    return std::string("The removal records cannot be counted: ") + error.what();
  }
  if (count == 0) {
    return "No removal record goes with it.";
  }
  if (count == 1) {
    return "1 removal record goes with it: that removal can no longer be restored.";
  }
  return std::to_string(count) +
         " removal records go with it: those removals can no longer be restored.";
}

}  // namespace hb
