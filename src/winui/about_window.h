// AboutWindow: the About window, with the banner and the credits; OK, Enter and Escape close it.
#pragma once

#include "winui/form_window.h"
#include "winui/program_host.h"

namespace hb::winui {

class AboutWindow : public FormWindow {
 public:
  explicit AboutWindow(ProgramHost& host);

 protected:
  void OnCommand(int id, int code, HWND control) override;
  void OnClose() override;

 private:
  ProgramHost& host_;
};

}  // namespace hb::winui
