// ProgramFlow: the order of the windows in one run, behind both window sets: the start-up
// routine, then the settings window (first run) or the selection window; the selection window
// loaded before it shows, and not shown when it was closed meanwhile; the end, once.
#pragma once

#include "app/frontend.h"
#include "app/program_folders.h"
#include "controller/selection_controller.h"
#include "platform/file_system.h"

namespace hb {

// What the flow asks of a window set.
class ProgramWindows {
 public:
  virtual ~ProgramWindows() = default;
  virtual void DismissSplash() = 0;
  virtual void OpenSettingsWindow() = 0;
  // Asks for OpenSelectionWindow from the event loop, so the window that asked for it has
  // finished its own event first.
  virtual void ShowSelectionWindow() = 0;
  // Closes the selection window for good, without ending the program: the settings window
  // stands in its place, and a new one follows it.
  virtual void DiscardSelectionWindow() = 0;
  // Makes the selection window, not yet shown, and gives its controller; null when there is
  // one already.
  virtual SelectionController* MakeSelectionWindow() = 0;
  // Shows the selection window when it is still there.
  virtual void RevealSelectionWindow() = 0;
  virtual void HideWindows() = 0;
  // Ends the event loop.
  virtual void Quit() = 0;
};

class ProgramFlow {
 public:
  ProgramFlow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend, ProgramWindows& windows);

  // The start-up timer's event: fixes the folders, then opens the settings window or asks for
  // the selection window. The splash goes either way; a start-up that fails says why and ends
  // the program.
  void RunStartUpRoutine();
  // Loads the selection window (its load builds the inventory), then shows it unless it was
  // closed while it loaded. Nothing once the program has ended or while one is there.
  void OpenSelectionWindow();
  // The selection window's settings item: the settings window again in its place; the next
  // selection window is built from what it saves. Nothing while it is open already.
  void ChangeSettings();
  // The settings window went without saving: the end of a first run; a change of the settings
  // leaves the folders as they were and builds the selection window again.
  void SettingsAbandoned();
  // The selection window is closing: it counts as open no longer, even while its command ends.
  void SelectionWindowClosing() { selectionWindowOpen_ = false; }
  bool SelectionWindowOpen() const { return selectionWindowOpen_; }
  // Hides every window, closes the progress window and ends the event loop; once.
  void EndProgram();
  bool Ended() const { return ended_; }

 private:
  FileSystem& fs_;
  ProgramFolders& folders_;
  Frontend& frontend_;
  ProgramWindows& windows_;
  bool SimFolderThere() const;

  bool selectionWindowOpen_ = false;
  bool changingSettings_ = false;
  ProgramFolders foldersBefore_;
  bool ended_ = false;
};

}  // namespace hb
