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

}  // namespace hb
