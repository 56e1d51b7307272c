// FileExists over the FileSystem seam.
#include "platform/file_exists.h"

namespace hb {

bool FileExists(FileSystem& fs, const std::string& path) {
  if (path.empty()) {
    return false;
  }
  return fs.CanOpenForReading(path);
}

}  // namespace hb
