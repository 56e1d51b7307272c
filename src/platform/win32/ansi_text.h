// The program's byte texts and the wide-character texts of the Win32 API, converted through the
// system's ANSI code page at the boundary of the Windows backend.
#pragma once

#include <string>
#include <string_view>

namespace hb {

std::wstring WideFromAnsi(std::string_view bytes);
// A character without a one-byte code in the ANSI code page becomes "?", as the ANSI functions
// of Windows return it; such a name cannot be opened again by its converted form.
std::string AnsiFromWide(std::wstring_view wide);

}  // namespace hb
