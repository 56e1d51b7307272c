// ReadTextFile and EncodedBytes.
#include "simcfg/text_file.h"

#include "platform/code_page.h"
#include "platform/file_system_error.h"

namespace hb {

TextFile ReadTextFile(FileSystem& fs, const std::string& path) {
  std::string bytes = fs.ReadFile(path);
  TextFile file;
  file.encoding = EncodingOf(bytes);
  if (file.encoding == TextEncoding::kCodePage) {
    // Text without a mark needs no conversion, so the buffer is handed over instead of copied.
    file.text = std::move(bytes);
    return file;
  }
  // From here on `bytes` counts as spent: DecodeText gives its pages back while reading, so
  // nothing below may look at it again.
  SpentPages spent(bytes);
  bool malformed = false;
  std::optional<std::string> text = DecodeText(bytes, AnsiCodePage(), &spent, &malformed);
  // Tested before `text`, which is empty in this case too and would put the blame on the code
  // page.
  if (malformed) {
    throw FileSystemError("read", path, "its text is not valid UTF-16");
  }
  if (!text) {
    throw FileSystemError("read", path, "its text has characters the code page lacks");
  }
  file.text = std::move(*text);
  return file;
}

std::string EncodedBytes(const std::string& path, const std::string& text, TextEncoding encoding) {
  std::optional<std::string> bytes = EncodeText(text, encoding, AnsiCodePage());
  if (!bytes) {
    throw FileSystemError("write", path, "its text has characters the file's encoding lacks");
  }
  return std::move(*bytes);
}

}  // namespace hb
