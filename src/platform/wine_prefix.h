// Wine prefixes and their drive letters, so that a path written for Windows (C:\FS2002) reaches
// its files on POSIX: Wine keeps a link per drive in <prefix>/dosdevices (c: -> ../drive_c).
// On Windows, whose drive letters are the system's own, every function leaves paths alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hb {

// True when `path` begins with a letter and a colon.
bool HasDriveLetter(std::string_view path);

// The Wine prefix of `near`: its nearest ancestor (itself included, the root not) that holds a
// dosdevices folder; else `winePrefix` (the WINEPREFIX variable), else `home`/.wine. Empty when
// none of them is given, and always on Windows. A relative `near` has no ancestors to search.
std::string FindWinePrefix(const std::string& near, const char* winePrefix, const char* home);
// The same with WINEPREFIX and HOME from the environment.
std::string FindWinePrefix(const std::string& near);

// `path` with its drive (X: followed by a separator, or by none) replaced by the drive's link in
// `prefix`/dosdevices, every "\" as "/". A path without a drive, and any path when `prefix` is
// empty or on Windows, comes back unchanged.
std::string MapDrivePath(std::string_view path, const std::string& prefix);

// The drive `folder` lies on as Wine names it: "C:" in <prefix>/drive_c, "X:" in
// <prefix>/dosdevices/x:, and anywhere else the drive whose link in `prefix` reaches the folder,
// the nearest when several do (D: before Z:, the root). Empty when no link reaches it, and always
// on Windows.
std::string WineDriveOf(std::string_view folder, const std::string& prefix);

struct WineDrive {
  std::string letter;  // "C:"
  std::string folder;  // where the drive's link leads, every link on the way resolved
};

// The drives of `prefix` whose links lead to folders: C: first, then the others from A to Z.
// Links that lead nowhere, or to files, are left out; so is everything on Windows.
std::vector<WineDrive> ListWineDrives(const std::string& prefix);

}  // namespace hb
