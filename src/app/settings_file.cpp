// hbroom_set.cfg: two lines, the simulator folder and the version digit, nothing after it.
#include "app/settings_file.h"

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

namespace {

// The sub-folder's path with its on-disk letter case; a missing entry leaves just the separator,
// and the later parts work on that path, as they always have.
std::string ResolveEntry(FileSystem& fs, const std::string& simFolder, const char* name) {
  std::optional<std::string> stored = fs.LookUp(JoinPath(simFolder, name), true);
  return simFolder + kSep + stored.value_or("");
}

std::uint8_t ParseVersion(const std::string& text) {
  if (text.empty() || text.size() > 3) {
    return 0;
  }
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return 0;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value > 255 ? 0 : static_cast<std::uint8_t>(value);
}

}  // namespace

std::string SettingsFilePath(const Module1& m) {
  return JoinPath(m.AppFolder, kSettingsFileName);
}

void ResolveSimSubfolders(FileSystem& fs, Module1& m) {
  m.GaugesFolder = ResolveEntry(fs, m.SimFolder, "Gauges");
  m.AircraftFolder = ResolveEntry(fs, m.SimFolder, "Aircraft");
}

bool ReadSettingsFile(FileSystem& fs, Module1& m) {
  std::string bytes;
  try {
    bytes = fs.ReadFile(SettingsFilePath(m));
  } catch (const FileSystemError&) {
    return false;
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  const std::string folder = lines.empty() ? std::string() : TrimSpaces(lines[0]);
  if (folder.empty()) {
    return false;
  }
  m.SimFolder = folder;
  ResolveSimSubfolders(fs, m);
  m.SimVersion = lines.size() > 1 ? ParseVersion(TrimSpaces(lines[1])) : 0;
  return true;
}

std::string SettingsFileBytes(const Module1& m) {
  return m.SimFolder + "\r\n" + std::to_string(static_cast<unsigned>(m.SimVersion));
}

void WriteSettingsFile(FileSystem& fs, const Module1& m) {
  fs.WriteFileAtomic(SettingsFilePath(m), SettingsFileBytes(m));
}

}  // namespace hb
