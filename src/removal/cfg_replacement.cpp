// PrepareReplacement, CommitReplacement and DiscardReplacement.
#include "removal/cfg_replacement.h"

#include "platform/file_system_error.h"

namespace hb {

// Prepares, commits or discards a file's replacement through FileSystem, the temporary's path
// linking the steps. The read-only test comes before the write, so a refused file leaves no
// temporary behind.
std::string PrepareReplacement(FileSystem& fs, const std::string& path, const std::string& bytes) {
  if (fs.GetAttributes(path) & kAttrReadOnly) {
    throw FileSystemError("replace", path, "the file is read-only");
  }
  return fs.WriteReplacement(path, bytes);
}

void CommitReplacement(FileSystem& fs, const std::string& temporary, const std::string& path) {
  fs.CommitReplacement(temporary, path);
}

void DiscardReplacement(FileSystem& fs, const std::string& temporary) {
  // An empty name means nothing was prepared, so this can be called whether or not a replacement
  // was begun.
  if (!temporary.empty() && fs.Exists(temporary)) {
    fs.DeleteFile(temporary);
  }
}

}  // namespace hb
