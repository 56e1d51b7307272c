// ReadWithLineEndRepair.
#include "simcfg/line_end_repair.h"

#include "platform/byte_text.h"
#include "platform/file_system_error.h"

namespace hb {

RepairedFile ReadWithLineEndRepair(FileSystem& fs, const std::string& path) {
  RepairedFile result;
  result.bytes = fs.ReadFile(path);
  // Most files need no repair; only look closer when there is an LF at all.
  if (result.bytes.find('\n') == std::string::npos) {
    return result;
  }
  std::string repaired = RepairedText(result.bytes, result.hadBareLf);
  if (!result.hadBareLf) {
    return result;
  }
  try {
    fs.WriteFileAtomic(path, repaired);
  } catch (const FileSystemError&) {
    result.repairFailed = true;
  }
  result.bytes = std::move(repaired);
  return result;
}

}  // namespace hb
