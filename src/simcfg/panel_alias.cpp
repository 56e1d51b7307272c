// HasAliasKey and CleanAliasValue.
#include "simcfg/panel_alias.h"

#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

bool HasAliasKey(std::string_view lowerText) {
  return FindValueAfterKey(lowerText, "alias") != std::string_view::npos;
}

std::string CleanAliasValue(std::string_view value) {
  std::string a = TrimSpaces(ToLower(value));
  const std::size_t first = a.find_first_not_of("\\/");
  // An empty value or one made only of separators names no folder; past this check the search for
  // the last character must succeed.
  if (first == std::string::npos) {
    return {};
  }
  const std::size_t last = a.find_last_not_of("\\/");
  a = TrimSpaces(std::string_view(a).substr(first, last - first + 1));
  if constexpr (kSep == '/') {
    for (char& c : a) {
      if (c == '\\') {
        c = '/';
      }
    }
  }
  return a;
}

}  // namespace hb
