// DiskPath, ProgramName and ProgramPath over the code-page conversions.
#include "platform/posix/name_encoding.h"

#include <optional>

#include "platform/code_page.h"

namespace hb {

namespace {

// `convert` applied to each component between "/" separators, a component it refuses kept as
// it is. Only for a path that cannot be converted whole.
template <typename Convert>
std::string EachComponent(std::string_view path, Convert convert) {
  std::string out;
  out.reserve(path.size() * 2);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    const std::string_view component = path.substr(start, end - start);
    const std::optional<std::string> converted =
        IsAscii(component) ? std::nullopt : convert(component);
    out.append(converted ? std::string_view(*converted) : component);
    if (end < path.size()) {
      out += '/';
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string DiskPath(std::string_view path) {
  if (IsAscii(path)) {
    return std::string(path);
  }
  const unsigned codePage = AnsiCodePage();
  if (std::optional<std::string> whole = Utf8FromAnsi(path, codePage)) {
    return std::move(*whole);
  }
  return EachComponent(path,
                       [codePage](std::string_view name) { return Utf8FromAnsi(name, codePage); });
}

const std::string& DiskPath(const std::string& path, std::string& storage) {
  if (IsAscii(path)) {
    return path;
  }
  storage = DiskPath(std::string_view(path));
  return storage;
}

std::string ProgramName(std::string_view diskName) {
  if (IsAscii(diskName)) {
    return std::string(diskName);
  }
  std::optional<std::string> name = AnsiFromUtf8(diskName, AnsiCodePage());
  return name ? std::move(*name) : std::string(diskName);
}

std::string ProgramPath(std::string_view diskPath) {
  if (IsAscii(diskPath)) {
    return std::string(diskPath);
  }
  const unsigned codePage = AnsiCodePage();
  if (std::optional<std::string> whole = AnsiFromUtf8(diskPath, codePage)) {
    return std::move(*whole);
  }
  return EachComponent(diskPath,
                       [codePage](std::string_view name) { return AnsiFromUtf8(name, codePage); });
}

std::string_view ProgramNameView(std::string_view diskName, std::string& storage) {
  if (IsAscii(diskName)) {
    return diskName;
  }
  storage = ProgramName(diskName);
  return storage;
}

}  // namespace hb
