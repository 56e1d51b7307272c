// SplashWindow's picture (a sky over a runway with a hangar) and its timer.
#include "winui/splash_window.h"

#include "forms/program_forms.h"

namespace hb::winui {

namespace {

// Paints the splash picture in code and runs a callback once after a delay. The constructor
// creates the window and starts the timer; its first tick stops it and calls onTimer_, and Dismiss
// destroys the window. OnPaint works from back to front in percentages of the client area, so the
// picture scales with the window.
constexpr UINT_PTR kStartUpTimer = 1;

// Each channel moves by the share `at`, from 0 to 1, and is cut to a whole number: 120 to 225 at
// 0.5 gives 172.
COLORREF Blend(COLORREF from, COLORREF to, double at) {
  auto mix = [at](int a, int b) { return static_cast<int>(a + (b - a) * at); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT area{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

}  // namespace

SplashWindow::SplashWindow(HWND owner, int intervalMs, std::function<void()> onTimer)
    : FormWindow(forms::SplashForm(), owner), onTimer_(std::move(onTimer)) {
  Create();
  SetTimer(Handle(), kStartUpTimer, static_cast<UINT>(intervalMs), nullptr);
}

void SplashWindow::Dismiss() {
  if (Open()) {
    KillTimer(Handle(), kStartUpTimer);
  }
  Destroy();
}

void SplashWindow::OnPaint(HDC dc, const RECT& client) {
  const int width = client.right;
  const int height = client.bottom;
  const int ground = height * 72 / 100;
  const COLORREF top = RGB(120, 170, 230);
  const COLORREF low = RGB(225, 235, 245);
  const int skyEnd = height * 70 / 100;
  // At height 300 the ground starts at 216 and the blend ends at 210. Bands are two pixels high;
  // with an odd ground the last reaches one pixel too low, and the grass covers it.
  for (int y = 0; y < ground; y += 2) {
    const double at = y < skyEnd ? static_cast<double>(y) / skyEnd : 1.0;
    Fill(dc, 0, y, width, y + 2, Blend(top, low, at));
  }
  Fill(dc, 0, ground, width, height, RGB(90, 130, 70));
  Fill(dc, 0, ground + height * 8 / 100, width, ground + height * 14 / 100, RGB(70, 70, 75));

  const int left = width * 55 / 100;
  const int span = width * 38 / 100;
  // At height 300 this is 216 - 90 + 30 = 156, so the walls are a fifth of the height.
  const int roof = ground - height * 30 / 100 + height * 10 / 100;
  const POINT arch[] = {{left, roof},
                        {left + span / 3, roof - height * 18 / 100},
                        {left + span * 2 / 3, roof - height * 18 / 100},
                        {left + span, roof}};
  HBRUSH hangar = CreateSolidBrush(RGB(150, 155, 165));
  HGDIOBJ oldBrush = SelectObject(dc, hangar);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  BeginPath(dc);
  MoveToEx(dc, left, ground, nullptr);
  LineTo(dc, left, roof);
  // The current position already is arch[0]; the call takes two control points and the end.
  PolyBezierTo(dc, arch + 1, 3);
  LineTo(dc, left + span, ground);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);
  SelectObject(dc, oldPen);
  // The old brush goes back first, since a brush still selected must not be deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(hangar);
  Fill(dc, left + span * 20 / 100, ground - height * 20 / 100, left + span * 80 / 100, ground,
       RGB(60, 60, 70));
}

LRESULT SplashWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStartUpTimer) {
    // Stopped before the callback, so a callback that runs a message loop cannot be started again
    // by the next tick.
    KillTimer(Handle(), kStartUpTimer);
    onTimer_();
    return 0;
  }
  if (message == WM_ERASEBKGND) {
    // Claims the background as erased to avoid flicker; OnPaint fills the whole area anyway.
    return 1;
  }
  return FormWindow::OnMessage(message, wParam, lParam);
}

}  // namespace hb::winui
