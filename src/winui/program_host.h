// What a window asks of the program around it: another window, or the end.
#pragma once

#include "winui/windows_api.h"

namespace hb::winui {

class FormWindow;

class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  // The hidden window that owns the windows kept out of the taskbar.
  virtual HWND OwnerWindow() const = 0;
  virtual void ShowSelectionWindow() = 0;
  // Shows the one About window, opening it centred on `from` when none is open.
  virtual void ShowAbout(HWND from) = 0;
  // Ends the program at once; no other window is asked.
  virtual void EndProgram() = 0;
  // The selection window's settings item: the settings window again, in its place.
  virtual void ChangeSettings() = 0;
  // The settings window closes without saving.
  virtual void SettingsAbandoned() = 0;
  // A window has closed; the program ends when it was the last one open.
  virtual void WindowClosed(FormWindow* window) = 0;
};

}  // namespace hb::winui
