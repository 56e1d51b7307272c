// FileMark: what is known of the bytes of a file, in the form a record step knows them: their
// SHA-256, or their size and time of last change, which a move and a copy both keep.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "records/removal_record.h"

namespace hb {

struct FileMark {
  std::uint64_t size = 0;
  std::string sha256;
  std::optional<std::int64_t> modified;
  bool operator==(const FileMark&) const = default;
};

// The file at `path` as `step` knows its bytes; throws when it does not exist.
FileMark MarkOfFile(FileSystem& fs, const std::string& path, const RecordStep& step);
// The same, or nothing when the file does not exist.
std::optional<FileMark> MarkOf(FileSystem& fs, const std::string& path, const RecordStep& step);
// What the record knows; meaningful only when step.BytesKnown().
FileMark RecordedMark(const RecordStep& step);
void TakeMark(RecordStep& step, const FileMark& mark);

}  // namespace hb
