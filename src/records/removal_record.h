// RemovalRecord: what one removal (or one restore) did, step by step, kept beside its backups so
// that it can be undone, and so that one cut short can be finished or rolled back.
//
// The file's format is described in docs/removal-record.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hb {

inline constexpr int kRecordVersion = 1;

enum class RecordKind {
  kRemoval,
  kRestore,  // the undoing of another record, itself recorded so it can be undone in turn
};

enum class RecordState {
  kInProgress,  // written before the first change; still so after a crash
  kStopped,     // ended by its error message: what is marked done was done
  kComplete,
  kRestored,  // undone by the record named in restoredBy
};

enum class StepKind {
  kBackUp,  // copy `from` to `to` (the backup), then delete `from`; or move it there
  kCopy,    // copy `from` to `to`; `from` stays
  kMove,    // copy `from` to `to`, then delete `from`: a gauge going back and forth
  kDelete,  // delete `to`, whose bytes `from` still holds
  kCreateFolder,
  kRemoveFolder,  // only when empty
  kWriteCfg,      // aircraft.cfg goes from `before` to `after`
};

// One text of a write-cfg step: aircraft.cfg byte for byte. A record keeps it in a file of its
// backup folder, known by its size and SHA-256, so that a large file is neither held in the record
// nor copied into it; a record written before texts were kept so holds it inline, and a text the
// program has just worked out is held inline until its record keeps it (KeepTexts).
struct CfgText {
  std::string file;  // the file that keeps it; empty for one held inline
  std::uint64_t size = 0;
  std::string sha256;
  std::optional<std::string> bytes;  // held inline

  bool operator==(const CfgText&) const = default;
};

CfgText InlineText(std::string bytes);

struct RecordStep {
  StepKind kind = StepKind::kBackUp;
  std::string from;
  std::string to;  // the file or folder the step changes
  // The bytes the step carries, as they stand in its backup or copy: known once it is done,
  // by their SHA-256, or, with `modified` set, by their size and time of last change.
  std::uint64_t size = 0;
  std::string sha256;
  std::optional<std::int64_t> modified;  // nanoseconds since 1970-01-01 UTC
  bool moved = false;  // kBackUp: the backup was made by moving the file, not copying it
  bool gauge = false;  // a gauge: moved back, not copied, when undone
  // kWriteCfg: the whole file before and after; nothing: no file.
  std::optional<CfgText> before;
  std::optional<CfgText> after;
  // kWriteCfg: when the file holds neither, the recorded section is added at its end instead.
  bool appendOnChange = false;
  // kRemoveFolder, and the kCreateFolder that undoes it: what the folder had of its own before
  // its removal, to be given back once it stands again; nothing in a record older than that.
  std::optional<FolderAttributes> folderAttributes;
  // kRemoveFolder, and the kCreateFolder that undoes it: the folder's name as the disk stored
  // it, where a folder made under the program's name would be stored otherwise (on POSIX a
  // name not UTF-8); empty where they agree, and in a record older than that.
  std::string diskName;
  bool done = false;

  // Whether the bytes the step carries are recorded, in either form.
  bool BytesKnown() const { return modified.has_value() || !sha256.empty(); }
  bool operator==(const RecordStep&) const = default;
};

// One variant of a removal of several at once: what a restore of it alone puts back.
struct RecordVariant {
  std::string title;
  std::string aircraftFolder;
  std::string cfgPath;
  std::string section;              // its section text
  std::size_t sectionPosition = 0;  // how many aircraft sections stood before it
  // The restore that put it back alone; empty while it is removed.
  std::string restoredBy;

  bool operator==(const RecordVariant&) const = default;
};

struct RemovalRecord {
  int version = kRecordVersion;
  std::string id;       // the record's file name without ".json": its UTC time
  std::string created;  // 2026-12-23T22:25:41Z
  RecordKind kind = RecordKind::kRemoval;
  RecordState state = RecordState::kInProgress;
  std::string title;
  // The simulator folder the record was made for, resolved; empty in a record written before
  // records kept it.
  std::string simFolder;
  std::string aircraftFolder;
  std::string cfgPath;
  std::string section;              // the variant's section text
  std::size_t sectionPosition = 0;  // how many aircraft sections stood before it
  std::string of;                   // a restore: the record it undoes
  std::string restoredBy;           // a restored record: the restore that undid it
  // The gauge steps are recorded, but their question was not answered yet: a finish asks it.
  bool gaugesAsked = false;
  std::vector<RecordStep> steps;  // in the order they are carried out
  // A removal of several variants at once: each of them; `title` then names the set, and the
  // other variant fields are the first one's. Empty for a removal of one.
  std::vector<RecordVariant> variants;

  bool operator==(const RemovalRecord&) const = default;
};

const char* StateName(RecordState state);
const char* StepName(StepKind kind);

// The record as its file holds it: JSON in ASCII, each string the program's bytes with every
// byte outside printable ASCII written as \u00XX, so any bytes come back exactly.
std::string RecordJson(const RemovalRecord& record);

// Throws RecordFormatError for text that is no record of this version.
RemovalRecord ParseRecord(const std::string& json);

struct RecordFormatError {
  std::string reason;
};

}  // namespace hb
