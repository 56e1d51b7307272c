// GetCfgValue. The key counts wherever its text followed by "=" first stands, at the end of a
// longer key or inside another line's value too: that is how these files have always been read.
#include "simcfg/cfg_value.h"

#include <vector>

#include "platform/byte_text.h"

namespace hb {

std::string GetCfgValue(std::string_view text, std::string_view key) {
  const std::string lower = ToLower(text);
  return GetCfgValue(text, lower, key);
}

namespace {

// The value that starts at `start`, up to the end of its line.
std::string ValueFrom(std::string_view text, std::size_t start) {
  std::size_t end = text.find("\r\n", start);
  if (end == std::string_view::npos) {
    end = text.size();
  }
  return TrimBlanks(text.substr(start, end - start));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether text[0, end) ends with `key`, letter case ignored.
bool KeyEndsAt(std::string_view text, std::size_t end, std::string_view key) {
  if (key.empty() || key.size() > end) {
    return false;
  }
  const std::size_t from = end - key.size();
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (LowerByte(text[from + i]) != LowerByte(key[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string GetCfgValue(std::string_view text, std::string_view lowerText, std::string_view key) {
  // The simulator reads "title\t\t= x" as a title, so blanks before the "=" are allowed.
  const std::size_t start = FindValueAfterKey(lowerText, ToLower(key));
  if (start == std::string_view::npos) {
    return {};
  }
  return ValueFrom(text, start);
}

void GetCfgValues(std::string_view text, std::span<const std::string_view> keys,
                  std::span<std::string> values) {
  // A key's first occurrence followed by blanks and "=" is the one whose "=" comes first: a key
  // holds no blank and no "=", so each "=" closes at most one occurrence of it, the one that
  // ends where the blanks before that "=" begin.
  std::vector<bool> found(keys.size(), false);
  std::size_t left = keys.size();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    values[i].clear();
  }
  for (std::size_t equals = text.find('='); equals != std::string_view::npos && left > 0;
       equals = text.find('=', equals + 1)) {
    std::size_t end = equals;
    while (end > 0 && IsBlank(text[end - 1])) {
      --end;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!found[i] && KeyEndsAt(text, end, keys[i])) {
        found[i] = true;
        --left;
        values[i] = ValueFrom(text, equals + 1);
      }
    }
  }
}

}  // namespace hb
