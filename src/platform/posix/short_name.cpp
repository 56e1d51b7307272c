// HasShortNameShape and WineShortName, worked out from what Wine 8's GetShortPathNameW shows
// for long names in a fresh prefix.
#include "platform/posix/short_name.h"

#include <locale.h>

#include <cstdint>
#include <cwctype>
#include <optional>

namespace hb {

namespace {

constexpr std::string_view kHashLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// The UTF-16 code units of a UTF-8 name; nothing when it is not UTF-8.
std::optional<std::u16string> Utf16Units(std::string_view utf8) {
  std::u16string units;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0 || i + extra >= utf8.size()) {
      return std::nullopt;
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        return std::nullopt;
      }
      code = (code << 6) | (next & 0x3F);
    }
    i += extra + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (code >> 10));
      units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      units += static_cast<char16_t>(code);
    }
  }
  return units;
}

// Unicode lower case, whatever the program's own locale. Wine leaves a letter alone whose lower
// case does not lead back to it (U+0130, the title-case U+01C5), as its hashes show.
char16_t LowerUnit(char16_t unit) {
  if (unit < 0x80) {
    return unit >= 'A' && unit <= 'Z' ? static_cast<char16_t>(unit + 32) : unit;
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) {
    return unit;
  }
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (unicode == nullptr) {
    return unit;
  }
  const auto lower = towlower_l(static_cast<wint_t>(unit), unicode);
  if (lower > 0xFFFF || towupper_l(lower, unicode) != static_cast<wint_t>(unit)) {
    return unit;
  }
  return static_cast<char16_t>(lower);
}

// Characters a DOS name cannot hold: controls, anything beyond ASCII, and these.
bool IsBadDosUnit(char16_t unit) {
  return unit < 0x20 || unit >= 0x7F ||
         std::u16string_view(u"*?<>|\"+=,;[] .:/\\").find(unit) != std::u16string_view::npos;
}

bool IsValidShortName(std::u16string_view name) {
  if (name == u"." || name == u"..") {
    return true;
  }
  const std::size_t dot = name.find(u'.');
  const std::u16string_view base = name.substr(0, dot);
  const std::u16string_view ext =
      dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 ||
      (dot != std::u16string_view::npos && ext.empty())) {
    return false;
  }
  for (const char16_t unit : name.substr(0, base.size())) {
    if (IsBadDosUnit(unit)) {
      return false;
    }
  }
  for (const char16_t unit : ext) {
    if (IsBadDosUnit(unit)) {
      return false;
    }
  }
  return true;
}

// A unit as it stands in a made short name; "~" there would read as the marker.
char ShortNameChar(char16_t unit) {
  if (IsBadDosUnit(unit) || unit == u'~') {
    return '_';
  }
  return unit >= 'a' && unit <= 'z' ? static_cast<char>(unit - 32) : static_cast<char>(unit);
}

}  // namespace

bool HasShortNameShape(std::string_view name) {
  if (name.size() < 8 || name[4] != '~') {
    return false;
  }
  return name.size() == 8 || (name[8] == '.' && name.size() > 9 && name.size() <= 12);
}

std::string WineShortName(std::string_view diskName) {
  const std::optional<std::u16string> units = Utf16Units(diskName);
  if (!units || units->empty() || IsValidShortName(*units)) {
    return {};
  }
  const std::u16string& name = *units;

  std::uint16_t hash = 0xBEEF;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    hash = static_cast<std::uint16_t>((hash << 3) ^ (hash >> 5) ^ LowerUnit(name[i]) ^
                                      (LowerUnit(name[i + 1]) << 8));
  }
  hash = static_cast<std::uint16_t>((hash << 3) ^ (hash >> 5) ^ LowerUnit(name.back()));

  // The extension begins at the last dot that is neither the first nor the last character.
  std::size_t ext = std::u16string::npos;
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    if (name[i] == u'.') {
      ext = i;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < name.size() && i < 4 && i != ext; ++i) {
    out += ShortNameChar(name[i]);
  }
  out.resize(5, '~');
  out += kHashLetters[(hash >> 10) & 0x1F];
  out += kHashLetters[(hash >> 5) & 0x1F];
  out += kHashLetters[hash & 0x1F];
  if (ext != std::u16string::npos) {
    out += '.';
    for (std::size_t i = ext + 1; i < name.size() && i <= ext + 3; ++i) {
      out += ShortNameChar(name[i]);
    }
  }
  return out;
}

}  // namespace hb
