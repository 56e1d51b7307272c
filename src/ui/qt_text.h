// Byte texts of the core (titles, paths) as Qt strings and back.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace hb::ui {

// A text of the program's code page as the windows show it. A text the code page cannot
// convert (a byte it leaves unassigned) shows each byte as the character of the same number.
QString ShownText(const std::string& bytes);

// A text typed in a window in the program's code page, or nothing when the code page lacks one
// of its characters.
std::optional<std::string> AnsiBytes(const QString& text);

// A path picked in a window as the program holds it, in its code page. A path with a character
// the code page lacks keeps its UTF-8 bytes, as the POSIX backend keeps such a name from disk.
std::string PathBytes(const QString& path);

}  // namespace hb::ui
