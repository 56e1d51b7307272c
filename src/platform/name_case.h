// Letter case of file names as Windows sees it in a single-byte ANSI code page: each byte is a
// UTF-16 code unit, and names that differ only in case are the same name once every unit is
// upper-cased. The program's own lower-casing (byte_text.h, A to Z only) is another matter.
#pragma once

#include <array>
#include <string_view>

namespace hb {

class NameCase {
 public:
  // Built from the code page's conversion to UTF-8 and the system's Unicode upper-casing. A
  // byte the code page leaves unassigned counts as the code unit of the same number.
  explicit NameCase(unsigned codePage);

  unsigned codePage() const { return codePage_; }
  char16_t Unit(char c) const { return unit_[static_cast<unsigned char>(c)]; }
  char16_t Upper(char c) const { return upper_[static_cast<unsigned char>(c)]; }

  bool Equal(std::string_view a, std::string_view b) const;
  // NTFS order: upper-cased units, a name before the longer names it begins; names equal
  // ignoring case by their units as they are.
  bool Less(std::string_view a, std::string_view b) const;

 private:
  unsigned codePage_;
  std::array<char16_t, 256> unit_{};
  std::array<char16_t, 256> upper_{};
};

// The table of AnsiCodePage(), built the first time that code page is asked for.
const NameCase& CurrentNameCase();

}  // namespace hb
