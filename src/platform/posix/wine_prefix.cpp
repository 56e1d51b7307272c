// The Wine prefix of a folder and the drive links in its dosdevices folder, on POSIX. The system
// is asked directly: these are guesses about where Windows paths lead, not operations of the
// program.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/byte_text.h"
#include "platform/wine_prefix.h"

namespace hb {

namespace {

// Finds the Wine prefix that belongs to a folder and translates between Windows drive paths and
// disk paths through it. FindWinePrefix gives the prefix that the other functions take, and an
// empty prefix makes them return the path unchanged, no drive or an empty list. MapDrivePath only
// builds text, while WineDriveOf goes the other way and, when the path's text does not settle the
// drive, compares real paths with the links ListWineDrives resolves. Nothing here throws for a
// missing folder or a broken link; these simply do not match.
constexpr std::string_view kDevices = "/dosdevices";

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

// `path` is `root` or lies below it.
bool IsSameOrBelow(std::string_view path, std::string_view root) {
  // The character after `root` must be a slash, so "/a/bc" is not below "/a/b". A `root` of "/"
  // matches only itself here, which is why WineDriveOf handles it apart.
  return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

// Climbs from `near` to the closest folder holding dosdevices, then falls back to `winePrefix`,
// then to .wine under `home`. The fallbacks are not checked on disk, and a relative `near` skips
// the climb.
std::string FindWinePrefix(const std::string& near, const char* winePrefix, const char* home) {
  if (near.starts_with('/')) {
    std::string folder = WithoutTrailingSlashes(near);
    while (folder.size() > 1) {
      if (IsFolder(folder + std::string(kDevices))) {
        return folder;
      }
      // Keeps at least the leading slash: "/home/u" becomes "/home", then "/", where the loop ends
      // without testing the root.
      folder.erase(std::max<std::size_t>(folder.rfind('/'), 1));
    }
  }
  if (winePrefix != nullptr && *winePrefix != '\0') {
    return WithoutTrailingSlashes(winePrefix);
  }
  if (home != nullptr && *home != '\0') {
    const std::string folder = WithoutTrailingSlashes(home);
    return (folder == "/" ? "" : folder) + "/.wine";
  }
  return {};
}

std::string MapDrivePath(std::string_view path, const std::string& prefix) {
  if (prefix.empty() || !HasDriveLetter(path)) {
    return std::string(path);
  }
  std::string out = prefix + std::string(kDevices) + '/' + LowerByte(path[0]) + ':';
  const std::string_view rest = path.substr(2);
  // "D:x" gets a slash and is taken from the drive's root, while "D:" alone stays the link itself.
  // With prefix "/p", "D:\a\b" becomes "/p/dosdevices/d:/a/b".
  if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') {
    out += '/';
  }
  out += ReplaceAll(rest, "\\", "/");
  return out;
}

std::string WineDriveOf(std::string_view folder, const std::string& prefix) {
  if (prefix.empty()) {
    return {};
  }
  if (IsSameOrBelow(folder, prefix + "/drive_c")) {
    return "C:";
  }
  const std::string devices = prefix + std::string(kDevices) + '/';
  if (folder.starts_with(devices)) {
    const std::string_view drive = folder.substr(devices.size(), 2);
    // The drive must be a whole component, so a name that merely begins with "d:" is not taken for
    // drive D:.
    if (HasDriveLetter(drive) && IsSameOrBelow(folder, devices + std::string(drive))) {
      return {UpperByte(drive[0]), ':'};
    }
  }
  // Anywhere else, the drive whose link reaches the folder, the nearest when several do: Wine
  // calls a folder that both D: and Z: (the root) reach D:\..., wherever D: lies.
  const std::unique_ptr<char, void (*)(void*)> real(realpath(std::string(folder).c_str(), nullptr),
                                                    std::free);
  // A folder that cannot be resolved, such as one not yet made, is compared by its text as given.
  const std::string_view path = real ? std::string_view(real.get()) : folder;
  const std::vector<WineDrive> drives = ListWineDrives(prefix);
  const WineDrive* nearest = nullptr;
  for (const WineDrive& drive : drives) {
    const bool reaches =
        drive.folder == "/" ? path.starts_with('/') : IsSameOrBelow(path, drive.folder);
    // On equal lengths the earlier drive stays, so C: wins and then the lowest letter, by the
    // order of ListWineDrives.
    if (reaches && (nearest == nullptr || drive.folder.size() > nearest->folder.size())) {
      nearest = &drive;
    }
  }
  return nearest != nullptr ? nearest->letter : std::string();
}

std::vector<WineDrive> ListWineDrives(const std::string& prefix) {
  std::vector<WineDrive> drives;
  if (prefix.empty()) {
    return drives;
  }
  const std::string devices = prefix + std::string(kDevices);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(devices.c_str()), closedir);
  if (!dir) {
    return drives;
  }
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    // Passes over "." and ".." as well as longer entries such as "d::".
    if (name.size() != 2 || !HasDriveLetter(name)) {
      continue;
    }
    const std::unique_ptr<char, void (*)(void*)> target(
        realpath((devices + '/' + std::string(name)).c_str(), nullptr), std::free);
    // A dangling link gives no real path, and a link to something other than a folder is left out
    // too.
    if (target && IsFolder(target.get())) {
      drives.push_back({{UpperByte(name[0]), ':'}, target.get()});
    }
  }
  std::sort(drives.begin(), drives.end(), [](const WineDrive& a, const WineDrive& b) {
    // false sorts before true, so C: comes first and the rest follow by letter: D:, A:, C: becomes
    // C:, A:, D:.
    return std::pair(a.letter != "C:", a.letter) < std::pair(b.letter != "C:", b.letter);
  });
  return drives;
}

std::string FindWinePrefix(const std::string& near) {
  return FindWinePrefix(near, std::getenv("WINEPREFIX"), std::getenv("HOME"));
}

}  // namespace hb
