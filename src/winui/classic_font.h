// Twips to pixels at a dpi, the dpi a window is shown at, and the classic font with its fallback.
#pragma once

#include "winui/windows_api.h"

#include "forms/form.h"

namespace hb::winui {

// The screen's logical dots per inch (LOGPIXELSY), 96 at the classic text size.
int ScreenDpi();

// The dpi of the monitor `window` is on, where Windows tells it per monitor (10 and later);
// the screen's elsewhere.
int WindowDpi(HWND window);

// The outer size of a window whose client area is `client`, at `dpi`.
RECT FrameForClient(RECT client, DWORD style, bool menu, DWORD extended, int dpi);

// Pixels for a length in twips at `dpi`.
int Pixels(int twips, int dpi = ScreenDpi());

// "MS Sans Serif" at the font's size, or the system's message font at that size where the
// classic font is missing, for `dpi`. The fonts live until the program ends; equal fonts are
// made once.
HFONT ClassicFont(const forms::Font& font, int dpi = ScreenDpi());

// The height of a line of text in the font `control` draws with, in pixels.
int LineHeightOf(HWND control);

}  // namespace hb::winui
