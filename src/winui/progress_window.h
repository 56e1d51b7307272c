// ProgressWindow: the progress window every long operation drives through Win32Frontend. The
// user cannot close it.
#pragma once

#include "winui/form_window.h"

namespace hb::winui {

class ProgressWindow : public FormWindow {
 public:
  explicit ProgressWindow(HWND owner);

  HWND Bar() const { return Control("progressBar"); }
  HWND StatusLabel() const { return Control("statusLabel"); }
  HWND CurrentItemLabel() const { return Control("currentItemLabel"); }

 protected:
  void OnClose() override {}
};

}  // namespace hb::winui
