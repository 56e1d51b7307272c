// UpperOf and LowerOf through towupper_l and towlower_l in the C.UTF-8 locale.
#include <locale.h>
#include <wctype.h>

#include "platform/unit_case.h"

namespace hb {

namespace {

// The program never sets a locale, and the "C" one upper-cases A to Z only.
locale_t UnicodeCase() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

}  // namespace

char16_t UpperOf(char16_t unit) {
  const locale_t locale = UnicodeCase();
  const wint_t upper = locale ? towupper_l(unit, locale) : towupper(unit);
  return upper > 0xFFFF ? unit : static_cast<char16_t>(upper);
}

char16_t LowerOf(char16_t unit) {
  const locale_t locale = UnicodeCase();
  const wint_t lower = locale ? towlower_l(unit, locale) : towlower(unit);
  return lower > 0xFFFF ? unit : static_cast<char16_t>(lower);
}

}  // namespace hb
