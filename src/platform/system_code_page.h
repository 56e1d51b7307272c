// The ANSI code page the system gives the program, before any override: GetACP() on Windows; on
// POSIX the one Wine picks for LC_ALL, LC_CTYPE or LANG (the first that is set), read once.
// AnsiCodePage is the one to call; this is what it falls back on.
#pragma once

namespace hb {

unsigned SystemAnsiCodePage();

#ifndef _WIN32
// The code page for the locale the environment names now, read afresh: 1252 when that locale is
// not installed, as Wine does.
unsigned LocaleCodePage();
#endif

}  // namespace hb
