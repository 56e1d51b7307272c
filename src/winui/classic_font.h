// Twips to pixels at the screen's dpi, and the classic font with its fallback.
#pragma once

#include "winui/windows_api.h"

#include "forms/form.h"

namespace hb::winui {

// The screen's logical dots per inch (LOGPIXELSY), 96 at the classic text size.
int ScreenDpi();

// Pixels for a length in twips at the screen's dpi.
int Pixels(int twips);
RECT PixelRect(const forms::Rect& twips);

// "MS Sans Serif" at the font's size, or the system's message font at that size where the
// classic font is missing. The fonts live until the program ends; equal fonts are made once.
HFONT ClassicFont(const forms::Font& font);

}  // namespace hb::winui
