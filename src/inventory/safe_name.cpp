// UnsafeNameReason.
#include "inventory/safe_name.h"

namespace hb {

// Returns the reason of the first test that matches, so "..\a" is reported for its separator and
// not for its dots.
std::string UnsafeNameReason(std::string_view name) {
  if (name.find('\\') != std::string_view::npos || name.find('/') != std::string_view::npos) {
    return "it holds a path separator";
  }
  if (name.find("..") != std::string_view::npos) {
    return "it holds \"..\"";
  }
  if (name.find(':') != std::string_view::npos) {
    return "it holds a drive colon";
  }
  for (char c : name) {
    // Without the cast, bytes from 128 up could be negative and count as control characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      return "it holds a control character";
    }
  }
  return {};
}

}  // namespace hb
