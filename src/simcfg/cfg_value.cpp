// GetCfgValue. The key counts wherever its text followed by "=" first stands, at the end of a
// longer key or inside another line's value too: that is how these files have always been read.
#include "simcfg/cfg_value.h"

#include "platform/byte_text.h"

namespace hb {

std::string GetCfgValue(std::string_view text, std::string_view key) {
  const std::string lower = ToLower(text);
  return GetCfgValue(text, lower, key);
}

std::string GetCfgValue(std::string_view text, std::string_view lowerText, std::string_view key) {
  // The simulator reads "title\t\t= x" as a title, so blanks before the "=" are allowed.
  const std::size_t start = FindValueAfterKey(lowerText, ToLower(key));
  if (start == std::string_view::npos) {
    return {};
  }
  std::size_t end = text.find("\r\n", start);
  if (end == std::string_view::npos) {
    end = text.size();
  }
  return TrimBlanks(text.substr(start, end - start));
}

}  // namespace hb
