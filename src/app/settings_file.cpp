// hbroom_set.cfg: two lines, the simulator folder and the version digit, nothing after it.
#include "app/settings_file.h"

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/wine_prefix.h"

namespace hb {

namespace {

// The sub-folder's path with its on-disk letter case; a missing entry leaves just the separator,
// and the later parts work on that path, as they always have.
std::string ResolveEntry(FileSystem& fs, const std::string& simFolder, const char* name) {
  try {
    std::optional<std::string> stored = fs.LookUp(JoinPath(simFolder, name), true);
    return simFolder + kSep + stored.value_or("");
  } catch (const FileSystemError&) {
    // The simulator folder cannot be searched now. The name as written keeps the failure where
    // it is seen: the walk cannot list it, records it as unread, and nothing is decided on it.
    return JoinPath(simFolder, name);
  }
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

std::string SettingsFilePath(const ProgramFolders& folders) {
  return JoinPath(folders.AppFolder, kSettingsFileName);
}

std::string SimFolderOnDisk(const std::string& folder) {
  return HasDriveLetter(folder) ? MapDrivePath(folder, FindWinePrefix(folder)) : folder;
}

void ResolveSimSubfolders(FileSystem& fs, ProgramFolders& folders) {
  folders.GaugesFolder = ResolveEntry(fs, folders.SimFolder, "Gauges");
  folders.AircraftFolder = ResolveEntry(fs, folders.SimFolder, "Aircraft");
}

void TrimAircraftFolder(ProgramFolders& folders) {
  if (!folders.AircraftFolder.empty() && folders.AircraftFolder.back() == kSep) {
    folders.AircraftFolder.pop_back();
  }
}

bool ReadSettingsFile(FileSystem& fs, ProgramFolders& folders) {
  std::string bytes;
  try {
    bytes = fs.ReadFile(SettingsFilePath(folders));
  } catch (const FileSystemError&) {
    return false;
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  const std::string folder = lines.empty() ? std::string() : TrimSpaces(lines[0]);
  if (folder.empty()) {
    return false;
  }
  folders.SimFolder = SimFolderOnDisk(folder);
  ResolveSimSubfolders(fs, folders);
  folders.SimVersion = lines.size() > 1 ? ParseVersion(TrimSpaces(lines[1])) : 0;
  return true;
}

std::string SettingsFileBytes(const ProgramFolders& folders) {
  return folders.SimFolder + "\r\n" + std::to_string(static_cast<unsigned>(folders.SimVersion));
}

void WriteSettingsFile(FileSystem& fs, const ProgramFolders& folders) {
  fs.WriteFileAtomic(SettingsFilePath(folders), SettingsFileBytes(folders));
}

}  // namespace hb
