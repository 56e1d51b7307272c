// Pixels from twips and the program's fonts.
#include "winui/classic_font.h"

#include <cmath>
#include <map>
#include <tuple>

namespace hb::winui {

namespace {

// Converts twips to pixels at a dpi, works out window frames and makes the fonts for the windows.
// Calls that older systems lack are looked up in user32 at run time, with screen-wide values as
// the fallback. Font handles are kept in a map and shared, so callers must not delete them.
int CALLBACK FoundFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration: one match is enough.
  return 0;
}

bool HasFamily(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // The structure starts zeroed, so a name cut at this length still ends in a null.
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FoundFont, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

template <typename Function>
Function* User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr
             ? nullptr
             : reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int WindowDpi(HWND window) {
  // Looked up at run time: Windows 7 has neither call.
  using GetDpi = UINT WINAPI(HWND);
  static GetDpi* const getDpi = User32Function<GetDpi>("GetDpiForWindow");
  const int dpi = getDpi != nullptr && window != nullptr ? static_cast<int>(getDpi(window)) : 0;
  // Zero stands for a missing call, a null window or a failed query.
  return dpi > 0 ? dpi : ScreenDpi();
}

RECT FrameForClient(RECT client, DWORD style, bool menu, DWORD extended, int dpi) {
  using Adjust = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
  static Adjust* const adjust = User32Function<Adjust>("AdjustWindowRectExForDpi");
  if (adjust == nullptr ||
      !adjust(&client, style, menu ? TRUE : FALSE, extended, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&client, style, menu ? TRUE : FALSE, extended);
  }
  return client;
}

int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Pixels(int twips, int dpi) {
  // An inch has 1440 twips: 1000 twips at 96 dpi are 66.67, rounded to 67 pixels.
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

HFONT ClassicFont(const forms::Font& font, int dpi) {
  static std::map<std::tuple<double, bool, bool, int>, HFONT> made;
  const auto key = std::make_tuple(font.points, font.bold, font.italic, dpi);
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
  // A negative height asks for the character height without internal leading: 8.25 points at 96
  // dpi give -11.
  face.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
  face.lfWidth = 0;
  face.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  face.lfItalic = font.italic ? TRUE : FALSE;
  HFONT handle = CreateFontIndirectW(&face);
  made[key] = handle;
  return handle;
}

int LineHeightOf(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

}  // namespace hb::winui
