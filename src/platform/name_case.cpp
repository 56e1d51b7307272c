// NameCase: the tables of one code page, and the one in use.
#include "platform/name_case.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/unit_case.h"

namespace hb {

namespace {

// The code unit of one character of the Basic Multilingual Plane written in UTF-8.
std::optional<char16_t> UnitOf(const std::string& utf8) {
  const auto byte = [&utf8](std::size_t i) { return static_cast<char16_t>(utf8[i] & 0xFF); };
  switch (utf8.size()) {
    case 1:
      return byte(0);
    case 2:
      return static_cast<char16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    case 3:
      return static_cast<char16_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                   (byte(2) & 0x3F));
    default:
      return std::nullopt;
  }
}

}  // namespace

NameCase::NameCase(unsigned codePage) : codePage_(codePage) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    // ASCII is the same in every code page; only the upper half needs the conversion.
    const std::optional<std::string> utf8 =
        byte < 0x80 ? std::string(1, static_cast<char>(byte))
                    : Utf8FromAnsi(std::string(1, static_cast<char>(byte)), codePage);
    const char16_t unit = utf8 ? UnitOf(*utf8).value_or(byte) : static_cast<char16_t>(byte);
    // Windows leaves a character alone when it is not the lower case of its upper case: µ,
    // dotless ı and long ſ keep their own place instead of joining Μ, I and S.
    // A byte that is no character by itself (unassigned, or part of a UTF-8 sequence) has no
    // case, or two lead bytes of UTF-8 would count as the same letter.
    const char16_t upper = utf8 ? UpperOf(unit) : unit;
    unit_[byte] = unit;
    upper_[byte] = LowerOf(upper) == unit ? upper : unit;
  }
}

bool NameCase::Equal(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

bool NameCase::Less(std::string_view a, std::string_view b) const {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t ua = Upper(a[i]);
    const char16_t ub = Upper(b[i]);
    if (ua != ub) {
      return ua < ub;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t ra = Unit(a[i]);
    const char16_t rb = Unit(b[i]);
    if (ra != rb) {
      return ra < rb;
    }
  }
  // Only bytes the code page leaves unassigned can share a unit; the bytes settle it.
  return a < b;
}

const NameCase& CurrentNameCase() {
  const unsigned codePage = AnsiCodePage();
  static std::atomic<const NameCase*> last{nullptr};
  const NameCase* seen = last.load(std::memory_order_acquire);
  if (seen != nullptr && seen->codePage() == codePage) {
    return *seen;
  }
  static std::mutex mutex;
  static std::map<unsigned, std::unique_ptr<const NameCase>> built;
  const std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const NameCase>& table = built[codePage];
  if (!table) {
    table = std::make_unique<const NameCase>(codePage);
  }
  last.store(table.get(), std::memory_order_release);
  return *table;
}

}  // namespace hb
