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
// The mark that the file at step.to, whose mark is `there`, shares with `expected`, the bytes
// the step carries, or nothing when it holds other bytes. A mark by size and time that differs
// from `expected` in its time alone settles nothing, since a file with the same bytes need not
// have the same time: while step.from still shows `expected`, the two files' bytes are compared,
// and the mark they share is then their SHA-256.
std::optional<FileMark> SharedMark(FileSystem& fs, const RecordStep& step, const FileMark& there,
                                   const FileMark& expected);
// What the record knows; meaningful only when step.BytesKnown().
FileMark RecordedMark(const RecordStep& step);
void TakeMark(RecordStep& step, const FileMark& mark);

}  // namespace hb
