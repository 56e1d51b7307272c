// The encoding of a configuration file, as its byte-order mark tells it (or, for UTF-16 LE
// written without one, its NUL bytes), and the conversion of its text to the program's code page
// and back. A file without a mark is in the code page already and passes through untouched;
// one with a mark is read, and written back, in its own encoding, mark included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/spent_pages.h"

namespace hb {

enum class TextEncoding {
  kCodePage,  // no byte-order mark
  kUtf8,      // EF BB BF
  kUtf16Le,   // FF FE
  kUtf16Be,   // FE FF
  // No mark, but ASCII characters with a NUL byte after each: UTF-16 LE as some tools write it.
  // A text in the code page holds no NUL byte, and inserting a single byte into this one would
  // break every character after it.
  kUtf16LeNoMark,
};

TextEncoding EncodingOf(std::string_view bytes);

// The file's text in the code page, without its mark; nothing when a character has no form in
// the code page or the bytes are not valid in their encoding. `malformed`, when given, tells the
// second from the first for UTF-16: an odd number of bytes or a lone surrogate.
// `spent`, when given, watches the buffer that holds `bytes`: the text is converted a piece at
// a time and each piece read is given back, so a large file and its text are not both whole in
// memory. The bytes are then spent, whatever the outcome.
std::optional<std::string> DecodeText(std::string_view bytes, unsigned codePage,
                                      SpentPages* spent = nullptr, bool* malformed = nullptr);

// `text` (code page) in `encoding`, with its mark; nothing when it cannot be converted.
std::optional<std::string> EncodeText(std::string_view text, TextEncoding encoding,
                                      unsigned codePage);

}  // namespace hb
