// How the program's text goes into JSON strings. Inside the program text is bytes in the ANSI
// code page; which bytes a JSON string holds depends on who reads the file:
// - kBytes, the program's own files (removal records): the JSON is ASCII, printable ASCII stands
//   as itself (with \" and \\) and every other byte, control characters and bytes above 0x7E
//   alike, is written \u00XX with its value, so any bytes come back exactly whatever the code
//   page. A reader takes \u00XX as that byte and refuses an escape above \u00ff.
// - kUtf8, output for other programs (hbroom --json): UTF-8 converted from the code page, with
//   \n, \r and \t and \u00XX for the other control characters. A text the code page cannot
//   convert (a byte it leaves unassigned) has each byte written as the code point of the same
//   number (U+0000 to U+00FF), so any bytes still give valid JSON.
#pragma once

#include <string>
#include <string_view>

namespace hb {

enum class JsonStrings {
  kBytes,
  kUtf8,
};

// The JSON string literal, quotes included, for `bytes` under `strings`.
std::string JsonQuoted(std::string_view bytes, JsonStrings strings);

}  // namespace hb
