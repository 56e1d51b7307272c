// Names on a POSIX disk and names in the program: Wine keeps a Windows name on disk in UTF-8,
// while the program holds every name in its ANSI code page. The POSIX backend converts at its
// boundary with these, and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace hb {

// The disk form of a path the program passes: each component in UTF-8. A component with a byte
// the code page leaves unassigned goes as it is. An ASCII path is returned unchanged.
std::string DiskPath(std::string_view path);
// The same without a copy for an ASCII path: `path` itself, else its disk form kept in `storage`.
const std::string& DiskPath(const std::string& path, std::string& storage);

// The program's form of a name read from the disk. A name that is not UTF-8, or holds a
// character the code page lacks, keeps its bytes, so that it still lists and opens (Wine shows
// "?" there instead).
std::string ProgramName(std::string_view diskName);
// The same for each component of a path.
std::string ProgramPath(std::string_view diskPath);

// True when `bytes` are UTF-8 (no stray, short or overlong sequence, no surrogate).
bool IsUtf8(std::string_view bytes);

// `diskName` as the program sees it: the name itself when it is ASCII, else its converted form,
// kept in `storage`. Spares the common ASCII name a copy.
std::string_view ProgramNameView(std::string_view diskName, std::string& storage);

}  // namespace hb
