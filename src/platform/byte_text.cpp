// Single-byte text helpers.
#include "platform/byte_text.h"

#include <cstdint>

namespace hb {

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = LowerByte(c);
  }
  return out;
}

// Texts of unequal length differ at once, which also keeps b[i] within range in the loop.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerByte(a[i]) != LowerByte(b[i])) {
      return false;
    }
  }
  return true;
}

// Folds with LowerByte just as EqualsNoCase does: texts that compare equal must hash equal, or a
// lookup in another spelling would miss its entry.
std::size_t NoCaseHash::operator()(std::string_view text) const {
  // FNV-1a over the lower-cased bytes.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // Without the cast to unsigned char, a byte of 0x80 or above could be sign-extended and flip
    // the upper bits of the hash too.
    hash = (hash ^ static_cast<unsigned char>(LowerByte(c))) * 0x100000001b3ULL;
  }
  return static_cast<std::size_t>(hash);
}

namespace {

std::string TrimOf(std::string_view text, std::string_view chars) {
  const std::size_t first = text.find_first_not_of(chars);
  // Empty text, or text made only of `chars`, ends here; substr would throw on npos.
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(chars);
  return std::string(text.substr(first, last - first + 1));
}

// Calls `onLine(begin, end)` for each line of `bytes` by the line-reading rule.
template <typename OnLine>
void ForEachLine(std::string_view bytes, OnLine onLine) {
  std::size_t start = 0;
  const std::size_t n = bytes.size();
  // A line end at the very end leaves start == n, so "a\r" gives one line, while "a\r\r" gives "a"
  // and an empty one.
  while (start < n) {
    std::size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) {
      onLine(start, n);
      return;
    }
    onLine(start, cr);
    start = cr + 1;
    if (start < n && bytes[start] == '\n') {
      ++start;
    }
  }
}

}  // namespace

std::string TrimSpaces(std::string_view text) {
  return TrimOf(text, " ");
}
std::string TrimBlanks(std::string_view text) {
  return TrimOf(text, " \t");
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes,
              [&](std::size_t b, std::size_t e) { lines.emplace_back(bytes.substr(b, e - b)); });
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // An empty `text` means no line with content has come yet, so this both skips the separator
    // and drops leading empty lines: "", "a", "", "b" gives "a\r\n\r\nb".
    if (text.empty()) {
      text = line;
    } else {
      text += "\r\n";
      text += line;
    }
  }
  return text;
}

std::string JoinedText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  ForEachLine(bytes, [&](std::size_t b, std::size_t e) {
    if (text.empty()) {
      text.assign(bytes.substr(b, e - b));
    } else {
      text += "\r\n";
      text.append(bytes.substr(b, e - b));
    }
  });
  return text;
}

std::optional<std::string_view> JoinedPart(std::string_view bytes) {
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
       cr = bytes.find('\r', cr + 1)) {
    // A bare CR before the end would have to become CR LF, which a view into `bytes` cannot show.
    // One as the last byte is merely cut off below.
    if (cr + 1 < bytes.size() && bytes[cr + 1] != '\n') {
      return std::nullopt;
    }
  }
  std::size_t start = 0;
  while (bytes.substr(start, 2) == "\r\n") {
    start += 2;
  }
  std::size_t end = bytes.size();
  // Looks only at what follows `start`: for a lone "\r\n", already skipped as a leading empty
  // line, cutting it again would put `end` before `start`. Just one line end goes, so "a\r\n\r\n"
  // keeps "a\r\n", as JoinedText does.
  if (bytes.substr(start).ends_with("\r\n")) {
    end -= 2;
  } else if (bytes.substr(start).ends_with('\r')) {
    end -= 1;
  }
  return bytes.substr(start, end - start);
}

std::string RepairedText(std::string_view bytes, bool& hadBareLf) {
  hadBareLf = false;
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  bool first = true;
  ForEachLine(bytes, [&](std::size_t b, std::size_t e) {
    // Leading empty lines are dropped, as in JoinedText.
    if (first && b == e) {
      return;
    }
    if (!first) {
      text += "\r\n";
    }
    first = false;
    for (std::size_t at = b; at < e;) {
      const std::size_t lf = bytes.find('\n', at);
      // The search runs over all of `bytes`, so an LF found past this line, such as that of its
      // own CR LF, is held back to `e`.
      const std::size_t stop = lf == std::string_view::npos || lf >= e ? e : lf;
      text.append(bytes.substr(at, stop - at));
      if (stop == e) {
        break;
      }
      hadBareLf = true;
      text += "\r\n";
      at = stop + 1;
    }
  });
  return text;
}

std::size_t FindValueAfterKey(std::string_view text, std::string_view key) {
  if (key.empty()) {
    return std::string_view::npos;
  }
  // Going on from at + 1 finds overlapping occurrences: key "aa" in "aaa=" fails at 0, matches at
  // 1 and returns 4.
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    std::size_t p = at + key.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) {
      ++p;
    }
    if (p < text.size() && text[p] == '=') {
      return p + 1;
    }
  }
  return std::string_view::npos;
}

std::string RemoveAll(std::string_view text, std::string_view what) {
  return ReplaceAll(text, what, {});
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // An empty `what` would be found at `start` without moving it on, and the loop would not end.
  if (what.empty()) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(what, start);
    if (at == std::string_view::npos) {
      out.append(text.substr(start));
      return out;
    }
    out.append(text.substr(start, at - start));
    out.append(with);
    // Continues behind the match in the source, so inserted text is not searched again: "aaa" with
    // "aa" replaced by "a" gives "aa".
    start = at + what.size();
  }
}

}  // namespace hb
