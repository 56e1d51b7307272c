// The ANSI code page the system gives the program, before any override: GetACP() on Windows; on
// POSIX the one Wine picks for LC_ALL, LC_CTYPE or LANG (the first that is set), read once.
// AnsiCodePage is the one to call; this is what it falls back on.
#pragma once

namespace hb {

unsigned SystemAnsiCodePage();

}  // namespace hb
