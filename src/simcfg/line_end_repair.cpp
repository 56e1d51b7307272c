// ReadWithLineEndRepair.
#include "simcfg/line_end_repair.h"

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "simcfg/text_file.h"

namespace hb {

bool HasBareLf(std::string_view bytes) {
  // Most files need no repair: only an LF that does not end a CR LF lies inside a line.
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') {
      return true;
    }
  }
  return false;
}

RepairedFile ReadWithLineEndRepair(FileSystem& fs, const std::string& path) {
  RepairedFile result;
  TextFile file = ReadTextFile(fs, path);
  result.bytes = std::move(file.text);
  result.encoding = file.encoding;
  if (!HasBareLf(result.bytes)) {
    return result;
  }
  std::string repaired = RepairedText(result.bytes, result.hadBareLf);
  if (!result.hadBareLf) {
    return result;
  }
  // The text read is not needed beside its repair, nor the repair beside a copy of itself.
  result.bytes = std::move(repaired);
  try {
    if (result.encoding == TextEncoding::kCodePage) {
      fs.WriteFileAtomic(path, result.bytes);
    } else {
      fs.WriteFileAtomic(path, EncodedBytes(path, result.bytes, result.encoding));
    }
  } catch (const FileSystemError&) {
    result.repairFailed = true;
  }
  return result;
}

}  // namespace hb
