// What a window asks of the program around it: another window, or the end.
#pragma once

class QWidget;

namespace hb::ui {

class ProgramHost {
 public:
  virtual ~ProgramHost() = default;
  virtual void ShowSelectionWindow() = 0;
  // Shows the one About window, opening it centred on `from` when none is open.
  virtual void ShowAbout(QWidget* from) = 0;
  // Ends the program at once; no other window is asked.
  virtual void EndProgram() = 0;
  // The selection window's settings item: the settings window again, in its place.
  virtual void ChangeSettings() = 0;
  // The settings window closes without saving.
  virtual void SettingsAbandoned() = 0;
  // A window is closing; the program ends when it was the last one open.
  virtual void WindowClosing(QWidget* window) = 0;
};

}  // namespace hb::ui
