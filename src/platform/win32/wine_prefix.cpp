// The Wine prefix functions on Windows, whose drive letters are the system's own: no prefix, no
// drive links, every path left alone.
#include "platform/wine_prefix.h"

namespace hb {

std::string FindWinePrefix(const std::string&, const char*, const char*) {
  return {};
}

std::string FindWinePrefix(const std::string&) {
  return {};
}

std::string MapDrivePath(std::string_view path, const std::string&) {
  return std::string(path);
}

std::string WineDriveOf(std::string_view, const std::string&) {
  return {};
}

std::vector<WineDrive> ListWineDrives(const std::string&) {
  return {};
}

}  // namespace hb
