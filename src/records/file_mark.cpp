// FileMark.
#include "records/file_mark.h"

#include <utility>

#include "platform/file_digest.h"

namespace hb {

// Reads a file's mark in the form a step already uses, compares marks, and stores them back into
// steps. A step with a time gets size and time without its bytes being read; otherwise the file is
// hashed.
FileMark MarkOfFile(FileSystem& fs, const std::string& path, const RecordStep& step) {
  FileMark mark;
  if (step.modified) {
    const FileStatus status = fs.GetFileStatus(path);
    mark.size = status.size;
    mark.modified = status.modified;
  } else {
    FileDigest digest = DigestOfFile(fs, path);
    mark.size = digest.size;
    mark.sha256 = std::move(digest.sha256);
  }
  return mark;
}

std::optional<FileMark> MarkOf(FileSystem& fs, const std::string& path, const RecordStep& step) {
  if (!fs.Exists(path)) {
    return std::nullopt;
  }
  return MarkOfFile(fs, path, step);
}

std::optional<FileMark> SharedMark(FileSystem& fs, const RecordStep& step, const FileMark& there,
                                   const FileMark& expected) {
  if (there == expected) {
    return there;
  }
  // Only a differing time is worth a closer look: with sizes 500 and 500 both files are hashed,
  // with 500 and 501 the answer is already no. If step.from no longer shows `expected`, it cannot
  // vouch for those bytes.
  if (!there.modified || !expected.modified || there.size != expected.size ||
      MarkOf(fs, step.from, step) != expected) {
    return std::nullopt;
  }
  FileDigest digest = DigestOfFile(fs, step.to);
  if (digest.sha256 != DigestOfFile(fs, step.from).sha256) {
    return std::nullopt;
  }
  return FileMark{digest.size, std::move(digest.sha256), std::nullopt};
}

FileMark RecordedMark(const RecordStep& step) {
  return {step.size, step.sha256, step.modified};
}

void TakeMark(RecordStep& step, const FileMark& mark) {
  step.size = mark.size;
  step.sha256 = mark.sha256;
  step.modified = mark.modified;
}

}  // namespace hb
