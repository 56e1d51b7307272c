// SplashWindow: the splash window, with its painted picture. Its one-shot start-up timer runs the
// start-up routine once.
#pragma once

#include <functional>

#include "winui/form_window.h"

namespace hb::winui {

class SplashWindow : public FormWindow {
 public:
  SplashWindow(HWND owner, int intervalMs, std::function<void()> onTimer);

  // Closes the splash for good: the only way it closes, once the start-up routine has run.
  void Dismiss();

 protected:
  // A close request is ignored: closing would take the start-up timer, and every window after it.
  void OnClose() override {}
  void OnPaint(HDC dc, const RECT& client) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::function<void()> onTimer_;
};

}  // namespace hb::winui
