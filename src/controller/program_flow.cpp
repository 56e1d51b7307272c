// ProgramFlow: start-up, the selection window's load, and the end of the run.
#include "controller/program_flow.h"

#include <exception>

#include "app/start_up.h"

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
  if (branch == StartUpBranch::kSettingsWindow) {
    windows_.OpenSettingsWindow();
    return;
  }
  windows_.ShowSelectionWindow();
}

void ProgramFlow::OpenSelectionWindow() {
  if (ended_) {
    return;
  }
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
