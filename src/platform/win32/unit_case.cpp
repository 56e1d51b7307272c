// UpperOf and LowerOf through LCMapStringW in the invariant locale.
#include <windows.h>

#include "platform/unit_case.h"

namespace hb {

namespace {

char16_t MapCase(char16_t unit, DWORD flag) {
  wchar_t in = static_cast<wchar_t>(unit);
  wchar_t out = in;
  if (LCMapStringW(LOCALE_INVARIANT, flag, &in, 1, &out, 1) != 1) {
    return unit;
  }
  return static_cast<char16_t>(out);
}

}  // namespace

char16_t UpperOf(char16_t unit) {
  return MapCase(unit, LCMAP_UPPERCASE);
}

char16_t LowerOf(char16_t unit) {
  return MapCase(unit, LCMAP_LOWERCASE);
}

}  // namespace hb
