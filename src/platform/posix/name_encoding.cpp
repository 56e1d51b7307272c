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
  // The bound is inclusive so that a path ending in "/" still ends normally: for "a/" the second
  // pass takes an empty last component at start 2, and start 3 then stops the loop.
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
  // The whole path is tried first; only when some byte is refused does the work go component by
  // component, so that one bad name does not keep its neighbours from being converted.
  if (std::optional<std::string> whole = Utf8FromAnsi(path, codePage)) {
    return std::move(*whole);
  }
  return EachComponent(path,
                       [codePage](std::string_view name) { return Utf8FromAnsi(name, codePage); });
}

// The result refers to either `path` or `storage`, so both must outlive its use, and reusing
// `storage` for another path changes an earlier result.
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

// The view points into the caller's `diskName` or into `storage`, and lasts only while that one is
// neither changed nor destroyed.
std::string_view ProgramNameView(std::string_view diskName, std::string& storage) {
  if (IsAscii(diskName)) {
    return diskName;
  }
  storage = ProgramName(diskName);
  return storage;
}

// The lead byte sets the length and the first bits of the code, each following byte adds six more,
// and the finished code is then checked for range. E2 82 AC gives 2, then 0x82, then 0x20AC.
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      // Leads F5 to FF also land here, since the test above stops at F4, and get length 0, which
      // is refused below.
      length = lead <= 0xEF ? 3 : 0;
      code = lead & 0x0F;
    } else if (lead >= 0xC2) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0x80) {
      // 80 to BF are continuation bytes with no lead; C0 and C1 could only begin overlong forms.
      length = 0;
    }
    if (length == 0 || i + length > bytes.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Two-byte forms need no least value, as a lead of C2 or more already gives at least 0x80. E0
    // 80 AF would give 0x2F, below 0x800, and is refused as overlong.
    const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace hb
