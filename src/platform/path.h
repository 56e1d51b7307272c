// Path building by text concatenation, with the separator of the platform the program runs on.
#pragma once

#include <string>
#include <string_view>

namespace hb {

#ifdef _WIN32
inline constexpr char kSep = '\\';
#else
inline constexpr char kSep = '/';
#endif

inline std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  out += kSep;
  out.append(name);
  return out;
}

// `path` without its last component: the folder that holds it.
inline std::string ParentFolder(std::string_view path) {
  return std::string(path.substr(0, path.rfind(kSep)));
}

}  // namespace hb
