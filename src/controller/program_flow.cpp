// ProgramFlow: start-up, the selection window's load, and the end of the run.
#include "controller/program_flow.h"

#include <exception>

#include "app/start_up.h"
#include "forms/program_forms.h"
#include "platform/file_system_error.h"

namespace hb {

ProgramFlow::ProgramFlow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend,
                         ProgramWindows& windows)
    : fs_(fs), folders_(folders), frontend_(frontend), windows_(windows) {}

void ProgramFlow::RunStartUpRoutine() {
  StartUpBranch branch = StartUpBranch::kSettingsWindow;
  try {
    branch = RunStartUp(fs_, folders_, frontend_);
  } catch (const std::exception& error) {
    frontend_.ReportError(error.what());
    windows_.DismissSplash();
    EndProgram();
    return;
  }
  windows_.DismissSplash();
  // A simulator folder gone since (a drive not mounted, a folder moved) would list nothing.
  if (branch == StartUpBranch::kSelectionWindow && !SimFolderThere() &&
      frontend_.Ask(forms::SimFolderMissing(folders_.SimFolder))) {
    branch = StartUpBranch::kSettingsWindow;
  }
  if (branch == StartUpBranch::kSettingsWindow) {
    windows_.OpenSettingsWindow();
    return;
  }
  windows_.ShowSelectionWindow();
}

bool ProgramFlow::SimFolderThere() const {
  try {
    return fs_.Exists(folders_.SimFolder);
  } catch (const FileSystemError&) {
    // Not known to be gone: the build says what fails.
    return true;
  }
}

void ProgramFlow::ChangeSettings() {
  if (ended_ || changingSettings_) {
    return;
  }
  changingSettings_ = true;
  foldersBefore_ = folders_;
  // The settings window first, so that a window of the program is open throughout.
  windows_.OpenSettingsWindow();
  selectionWindowOpen_ = false;
  windows_.DiscardSelectionWindow();
}

void ProgramFlow::SettingsAbandoned() {
  if (!changingSettings_) {
    EndProgram();
    return;
  }
  // The settings window wrote what it was shown into the folders as it went.
  folders_ = foldersBefore_;
  windows_.ShowSelectionWindow();
}

void ProgramFlow::OpenSelectionWindow() {
  if (ended_) {
    return;
  }
  changingSettings_ = false;
  SelectionController* selection = windows_.MakeSelectionWindow();
  if (selection == nullptr) {
    return;
  }
  selectionWindowOpen_ = true;
  selection->Load();
  if (selectionWindowOpen_) {
    windows_.RevealSelectionWindow();
  }
}

void ProgramFlow::EndProgram() {
  if (ended_) {
    return;
  }
  ended_ = true;
  windows_.HideWindows();
  frontend_.CloseProgress();
  windows_.Quit();
}

}  // namespace hb
