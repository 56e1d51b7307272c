// The texts of a write-cfg step as the disk holds them: compared with the file they stand for by
// size and SHA-256, read back from the file that keeps them only when their SHA-256 still is the
// recorded one, and kept in files of their own when a record is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "records/removal_record.h"

namespace hb {

// The size and SHA-256 of what stands at `path`, or nothing for a missing file; read in pieces.
// Throws FileSystemError.
std::optional<FileDigest> CurrentDigest(FileSystem& fs, const std::string& path);

// Whether `current` (nothing: no file) is `text` (nothing: no file).
bool SameText(const std::optional<FileDigest>& current, const std::optional<CfgText>& text);
bool SameText(const std::optional<CfgText>& a, const std::optional<CfgText>& b);

// The bytes of `text`: held inline, or read from the file that keeps them, which must hold the
// recorded size and SHA-256. Throws StepConflict when it does not, FileSystemError when it
// cannot be read.
std::string TextBytes(FileSystem& fs, const CfgText& text);

// A text kept in the file `path`, written now (in one step: a temporary file renamed).
// Throws FileSystemError.
CfgText KeepText(FileSystem& fs, const std::string& path, const std::string& bytes);

// Every text of `steps` held inline, written into a file beside the record `recordPath`
// (<id>.before.cfg, <id>.after.cfg) and from then on known by it. Throws FileSystemError.
void KeepTexts(FileSystem& fs, const std::string& recordPath, std::vector<RecordStep>& steps);

// The files that keep the texts of `steps` that a write-cfg step writes (their `after`), each
// checked against its recorded size and SHA-256: why the steps cannot use them, or empty.
std::string UnusableText(FileSystem& fs, const std::vector<RecordStep>& steps);

}  // namespace hb
