// FitMessageBox: a system message box laid out again after it made itself, so that it is as wide
// as its text or its row of buttons, each button as wide as its caption, over its owner's middle.
#pragma once

#include "winui/windows_api.h"

namespace hb::winui {

// Lays out `box`, a message box that has made its controls but is not yet shown.
void FitMessageBox(HWND box);

}  // namespace hb::winui
