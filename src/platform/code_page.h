// The system's ANSI code page, as Windows sets it and as Wine picks it for the user's locale,
// and the conversions between it and UTF-8. Inside the program every text is bytes in this code
// page; these are for the edges (names on a POSIX disk, Qt strings, JSON, the terminal).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hb {

// The code page Wine 8 picks for a POSIX locale name such as "cs_CZ.UTF-8": a single-byte Windows
// code page (874, 1250 to 1258) or UTF-8 (65001) for the locales Windows gives no ANSI page, and
// 1252 for every name Wine does not know, "C", and the double-byte locales.
unsigned CodePageForLocale(std::string_view locale);

// The program's code page: GetACP() on Windows; on POSIX the one for LC_ALL, LC_CTYPE or LANG
// (the first that is set), read once. OverrideAnsiCodePage replaces it for the whole process;
// tests use it so that they do not depend on the locale they run in. 0 ends the override.
unsigned AnsiCodePage();
void OverrideAnsiCodePage(unsigned codePage);

// True when every byte is below 0x80: such text reads the same in every code page and in UTF-8,
// so it needs no conversion.
bool IsAscii(std::string_view text);

// The text converted, or nothing when it cannot be: a byte the code page leaves unassigned, a
// character it lacks, or bytes that are not UTF-8.
std::optional<std::string> Utf8FromAnsi(std::string_view ansi, unsigned codePage);
std::optional<std::string> AnsiFromUtf8(std::string_view utf8, unsigned codePage);

}  // namespace hb
