// Single-byte text: one byte is one character, lower-casing touches A to Z only, nothing is
// decoded, so a file read and written again comes out byte for byte. Every reader uses these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

inline char LowerByte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
inline char UpperByte(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Hash and equality of texts that ignore letter case as ToLower does, for sets and maps that
// are asked with any spelling (and any string_view) without making a lower-cased key.
struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// Removes spaces (code 32 only) from both ends.
std::string TrimSpaces(std::string_view text);
// Removes spaces and tabs from both ends.
std::string TrimBlanks(std::string_view text);

// The line-reading rule: a line ends at CR or CR LF; a lone LF stays inside the line; a line end
// at the very end does not begin an empty line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view bytes);
// Joined text: leading empty lines dropped, CR LF between lines, none after the last.
std::string JoinLines(const std::vector<std::string>& lines);
// SplitLines followed by JoinLines, without building the lines.
std::string JoinedText(std::string_view bytes);
// The same as a piece of `bytes` when joining only drops leading empty lines and the last line
// end, which it does when no line ends in a bare CR before the end: nothing otherwise. Spares a
// file whose lines end in CR LF a copy of its text.
std::optional<std::string_view> JoinedPart(std::string_view bytes);
// The repaired form of a file: every LF inside a line becomes CR LF, then the lines are joined.
// Sets `hadBareLf` when any line held an LF (only then is a file rewritten).
std::string RepairedText(std::string_view bytes, bool& hadBareLf);

// The position just after the "=" of the first occurrence of `key` in `text` that is followed by
// spaces or tabs and "=", or npos (always for an empty key). The key matches byte for byte, so a
// caller that ignores letter case passes both lower-cased.
std::size_t FindValueAfterKey(std::string_view text, std::string_view key);

// Every occurrence of `what` removed from `text` (exact match), scanning left to right.
std::string RemoveAll(std::string_view text, std::string_view what);
// Every occurrence of `what` replaced by `with` (exact match), scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

}  // namespace hb
