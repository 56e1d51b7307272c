// Names and paths that Wine lists but cannot open as the file they name, as Wine 8 treats them:
// DOS device names, characters Windows forbids in a name, a trailing dot or space, paths longer
// than the ANSI functions of a classic simulator take. The POSIX backend adds what only the disk
// tells (FileSystem::WhyWineCannotOpen).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

// The longest full path, in characters, that Wine's ANSI functions open; one more gives
// ERROR_FILENAME_EXCED_RANGE. Its wide functions take longer ones, a classic simulator does not.
inline constexpr std::size_t kWineLongestAnsiPath = 260;

// The DOS device Wine opens for `name` instead of the file ("CON" for "con.air", "NUL" for
// "Nul.Cfg", "COM1" for "com1"), upper-cased; empty for a name that is no device's.
std::string DeviceNameOf(std::string_view name);

// Why Wine cannot open an entry named `name`, as a clause ("Wine takes it for the device CON");
// empty when it can.
std::string WhyWineCannotOpenName(std::string_view name);

// The same for the entry at `windowsPath` (a path as Wine spells it, "C:\FS\Aircraft\Cub"): the
// reason of its last component, else a path that is too long.
std::string WhyWineCannotOpenPath(std::string_view windowsPath);

}  // namespace hb
