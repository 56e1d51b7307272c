// The system's letter case of one UTF-16 code unit, from which NameCase builds the tables of a
// code page: the invariant locale's on Windows, C.UTF-8's on POSIX. A unit without a case, or
// whose case lies outside the Basic Multilingual Plane, maps to itself.
#pragma once

namespace hb {

char16_t UpperOf(char16_t unit);
char16_t LowerOf(char16_t unit);

}  // namespace hb
