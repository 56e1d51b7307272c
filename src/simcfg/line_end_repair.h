// The line-ending repair: a configuration file whose lines hold bare line feeds is rewritten
// with CR LF before it is read, as the simulator's own tools expect.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "simcfg/text_encoding.h"

namespace hb {

struct RepairedFile {
  std::string bytes;  // the file's text in the code page, repaired when it needed repair
  TextEncoding encoding = TextEncoding::kCodePage;  // the form it is stored in
  bool hadBareLf = false;     // some line held an LF, so the file was (to be) rewritten
  bool repairFailed = false;  // the rewrite failed; the file on disk is still the old one
};

// Whether a line of `bytes` holds an LF that does not end a CR LF: such a file is repaired.
bool HasBareLf(std::string_view bytes);

// Reads the file once and, when a line holds an LF, writes the repaired text back atomically in
// the file's own encoding (a UTF-16 file stays UTF-16, with its mark). Throws FileSystemError
// when the file cannot be read or its text converted; a failed rewrite is reported in the
// result and leaves the file byte for byte.
RepairedFile ReadWithLineEndRepair(FileSystem& fs, const std::string& path);

}  // namespace hb
