// ReadWithLineEndRepair.
#include "simcfg/line_end_repair.h"

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "simcfg/text_file.h"

namespace hb {

RepairedFile ReadWithLineEndRepair(FileSystem& fs, const std::string& path) {
  RepairedFile result;
  TextFile file = ReadTextFile(fs, path);
  result.bytes = std::move(file.text);
  result.encoding = file.encoding;
  // Most files need no repair: only an LF that does not end a CR LF lies inside a line.
  const std::string& bytes = result.bytes;
  bool bareLf = false;
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') {
      bareLf = true;
      break;
    }
  }
  if (!bareLf) {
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
