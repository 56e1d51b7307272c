// ProgressWindow: its bar starts empty, from 0 to 100.
#include "winui/progress_window.h"

#include <commctrl.h>

#include "forms/program_forms.h"

namespace hb::winui {

ProgressWindow::ProgressWindow(HWND owner) : FormWindow(forms::ProgressForm(), owner) {
  Create();
  SendMessageW(Bar(), PBM_SETRANGE32, 0, 100);
  SendMessageW(Bar(), PBM_SETPOS, 0, 0);
}

}  // namespace hb::winui
