// Pixels from twips and the program's fonts.
#include "winui/classic_font.h"

#include <cmath>
#include <map>
#include <tuple>

namespace hb::winui {

namespace {

int CALLBACK FoundFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasFamily(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FoundFont, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Pixels(int twips) {
  return static_cast<int>(std::lround(twips * static_cast<double>(ScreenDpi()) / 1440.0));
}

RECT PixelRect(const forms::Rect& twips) {
  const int left = Pixels(twips.x);
  const int top = Pixels(twips.y);
  return {left, top, left + Pixels(twips.width), top + Pixels(twips.height)};
}

HFONT ClassicFont(const forms::Font& font) {
  static std::map<std::tuple<double, bool, bool>, HFONT> made;
  const auto key = std::make_tuple(font.points, font.bold, font.italic);
  if (const auto found = made.find(key); found != made.end()) {
    return found->second;
  }
  static const bool classic = HasFamily(L"MS Sans Serif");
  LOGFONTW face{};
  if (classic) {
    wcscpy(face.lfFaceName, L"MS Sans Serif");
    face.lfCharSet = DEFAULT_CHARSET;
  } else {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    face = metrics.lfMessageFont;
  }
  face.lfHeight = -static_cast<LONG>(std::lround(font.points * ScreenDpi() / 72.0));
  face.lfWidth = 0;
  face.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  face.lfItalic = font.italic ? TRUE : FALSE;
  HFONT handle = CreateFontIndirectW(&face);
  made[key] = handle;
  return handle;
}

}  // namespace hb::winui
