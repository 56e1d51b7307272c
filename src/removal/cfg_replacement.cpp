// PrepareReplacement, CommitReplacement and DiscardReplacement.
#include "removal/cfg_replacement.h"

#include <atomic>
#include <random>

#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/temp_name.h"

namespace hb {

std::string PrepareReplacement(FileSystem& fs, const std::string& path, const std::string& bytes) {
  if (fs.GetAttributes(path) & kAttrReadOnly) {
    throw FileSystemError("replace", path, "the file is read-only");
  }
  // The name only has to be new in its folder; no process number is at hand here, so a number
  // drawn once per run stands in for it.
  static const unsigned run = std::random_device{}();
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  const std::string temporary =
      JoinPath(path.substr(0, path.rfind(kSep)),
               MakeTempName(run, counter++, static_cast<unsigned>(random())));
  fs.WriteFileAtomic(temporary, bytes);
  return temporary;
}

void CommitReplacement(FileSystem& fs, const std::string& temporary, const std::string& path) {
  fs.WriteFileAtomic(path, fs.ReadFile(temporary));
}

void DiscardReplacement(FileSystem& fs, const std::string& temporary) {
  if (!temporary.empty() && fs.Exists(temporary)) {
    fs.DeleteFile(temporary);
  }
}

}  // namespace hb
