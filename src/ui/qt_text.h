// Byte texts of the core (titles, paths) as Qt strings and back.
#pragma once

#include <QString>
#include <string>

namespace hb::ui {

// A byte text as the windows show it, decoded with the system's 8-bit code page.
QString ShownText(const std::string& bytes);

// A path picked in a window as the bytes the file system takes.
std::string PathBytes(const QString& path);

}  // namespace hb::ui
