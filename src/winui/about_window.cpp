// AboutWindow's buttons.
#include "winui/about_window.h"

#include "forms/program_forms.h"

namespace hb::winui {

// Creates the About window at construction and, on OK or cancel, destroys it first and then tells
// the host that it has closed.
AboutWindow::AboutWindow(ProgramHost& host)
    : FormWindow(forms::AboutForm(), host.OwnerWindow()), host_(host) {
  Create();
}

void AboutWindow::OnCommand(int id, int, HWND) {
  if (id == IDOK || id == IDCANCEL || id == ControlId("okButton")) {
    OnClose();
  }
}

void AboutWindow::OnClose() {
  Destroy();
  host_.WindowClosed(this);
}

}  // namespace hb::winui
