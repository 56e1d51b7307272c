// A configuration file read as text in the program's code page, whatever its byte-order mark,
// with the encoding it was found in, so that a rewrite can give it back in the same form.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "simcfg/text_encoding.h"

namespace hb {

struct TextFile {
  std::string text;  // in the code page, without a byte-order mark
  TextEncoding encoding = TextEncoding::kCodePage;
};

// Throws FileSystemError when the file cannot be read, or when its text cannot be converted to
// the code page: such a file is unreadable, and is never rewritten.
TextFile ReadTextFile(FileSystem& fs, const std::string& path);

// `text` in `encoding`, as WriteFileAtomic and WriteReplacement take it. Throws FileSystemError
// (naming `path`) when the text cannot be converted back.
std::string EncodedBytes(const std::string& path, const std::string& text, TextEncoding encoding);

}  // namespace hb
