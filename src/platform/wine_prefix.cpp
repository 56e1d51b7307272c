// HasDriveLetter; the rest of the Wine prefix functions live per platform.
#include "platform/wine_prefix.h"

namespace hb {

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

}  // namespace hb
