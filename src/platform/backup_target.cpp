// ChooseBackupTarget, CheckUnchangedSinceCopy and NumberedName.
#include "platform/backup_target.h"

#include <optional>

#include "platform/file_digest.h"
#include "platform/file_system_error.h"

namespace hb {

// Picks the place for a copy by trying the wanted name, then numbered ones from 2 up, until one is
// free or already holds the source's bytes.
std::string NumberedName(const std::string& path, int n) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  // A dot before the last component belongs to a folder: "a.b\c" becomes "a.b\c (2)".
  if (dot == std::string::npos || dot <= nameStart) {
    dot = path.size();  // no extension, or a dot name such as ".hidden"
  }
  return path.substr(0, dot) + " (" + std::to_string(n) + ")" + path.substr(dot);
}

void CheckUnchangedSinceCopy(FileSystem& fs, const std::string& source, const FileStatus& copied) {
  if (!SameFile(fs.GetFileStatus(source), copied)) {
    throw FileSystemError("delete", source, kWrittenSinceCopy);
  }
}

BackupTarget ChooseBackupTarget(FileSystem& fs, const std::string& source,
                                const std::string& wanted) {
  // Compared by size and SHA-256, each read in pieces: a file of any size is never held whole.
  std::optional<FileDigest> digest;
  for (int n = 1;; ++n) {
    const std::string candidate = n == 1 ? wanted : NumberedName(wanted, n);
    if (!fs.Exists(candidate)) {
      return {candidate, false};
    }
    // A link's bytes are another file's, which may be the source itself: never a backup.
    if (fs.IsLink(candidate) || (fs.GetAttributes(candidate) & kAttrDirectory)) {
      continue;
    }
    if (!digest) {
      digest = DigestOfFile(fs, source);
    }
    if (fs.GetFileStatus(candidate).size == digest->size &&
        DigestOfFile(fs, candidate) == *digest) {
      return {candidate, true};
    }
    if (n == 10000) {
      throw FileSystemError("choose backup name", wanted, "every numbered name is taken");
    }
  }
}

}  // namespace hb
