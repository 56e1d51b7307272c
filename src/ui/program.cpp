// Program: start-up, the order of the windows, and the end of the run.
#include "ui/program.h"

#include <QApplication>
#include <QTimer>
#include <exception>

#include "app/start_up.h"
#include "ui/window_placement.h"

namespace hb::ui {

// Carries one run from the splash window to the exit. The start-up routine chooses the settings or
// the selection window; from then on closing windows report to WindowClosing, which ends the run
// when no other is open. Windows are held by QPointer, which becomes null when its window is
// deleted, so null means there is no such window. EndProgram takes effect once and just hides the
// windows; the destructor deletes those that remain.
Program::Program(FileSystem& fs, MessageBoxer& boxer, int splashMs)
    : fs_(fs),
      frontend_(boxer),
      splashMs_(splashMs),
      endAction_([] { QCoreApplication::exit(0); }) {
  // The run ends when no window of its own is left, tool windows included; Qt alone would
  // not count those, and would end the run between the splash and the next window.
  QApplication::setQuitOnLastWindowClosed(false);
}

Program::~Program() {
  for (QWidget* window :
       {static_cast<QWidget*>(splashWindow_), static_cast<QWidget*>(settingsWindow_),
        static_cast<QWidget*>(selectionWindow_), static_cast<QWidget*>(aboutWindow_)}) {
    // This runs before the members are destroyed, so the windows go while the folders and front
    // end they were given still exist. Deleting null does nothing.
    delete window;
  }
}

void Program::Start() {
  splashWindow_ = new SplashWindow(splashMs_, [this] { RunStartUpRoutine(); });
  splashWindow_->show();
}

void Program::RunStartUpRoutine() {
  StartUpBranch branch = StartUpBranch::kSettingsWindow;
  // A start-up that throws is reported and ends the run, without opening a further window.
  try {
    branch = RunStartUp(fs_, folders_, frontend_);
  } catch (const std::exception& error) {
    frontend_.ReportError(error.what());
    if (splashWindow_) {
      splashWindow_->Dismiss();
    }
    EndProgram();
    return;
  }
  if (splashWindow_) {
    splashWindow_->Dismiss();
  }
  if (branch == StartUpBranch::kSettingsWindow) {
    settingsWindow_ = new SettingsWindow(fs_, folders_, frontend_, *this);
    frontend_.SetMessageOwner(settingsWindow_);
    settingsWindow_->show();
    return;
  }
  ShowSelectionWindow();
}

void Program::ShowSelectionWindow() {
  QTimer::singleShot(0, this, [this] { LoadSelectionWindow(); });
}

void Program::LoadSelectionWindow() {
  // The call was queued, so the program may have ended, or an earlier request may have made the
  // window, before it runs.
  if (ended_ || selectionWindow_) {
    return;
  }
  selectionWindow_ = new SelectionWindow(fs_, folders_, frontend_, *this);
  // Set before Load, so that a window closing while this one is loading and still hidden does not
  // end the run.
  selectionWindowOpen_ = true;
  selectionWindow_->Load();
  // The window may be closed or deleted during Load; WindowClosing then clears the flag and it is
  // not shown.
  if (selectionWindow_ && selectionWindowOpen_) {
    selectionWindow_->show();
  }
}

void Program::ShowAbout(QWidget* from) {
  // Also null after an earlier About window was closed, since it deletes itself. One that is still
  // open keeps its position and is brought to the front.
  if (!aboutWindow_) {
    aboutWindow_ = new AboutWindow(*this);
    CentreOver(aboutWindow_, from);
  }
  aboutWindow_->show();
  aboutWindow_->raise();
  aboutWindow_->activateWindow();
}

void Program::EndProgram() {
  if (ended_) {
    return;
  }
  // Set before anything is hidden, so a call that comes back in meanwhile returns at once.
  ended_ = true;
  for (QWidget* window :
       {static_cast<QWidget*>(splashWindow_), static_cast<QWidget*>(settingsWindow_),
        static_cast<QWidget*>(selectionWindow_), static_cast<QWidget*>(aboutWindow_)}) {
    if (window != nullptr) {
      window->hide();
    }
  }
  frontend_.CloseProgress();
  endAction_();
}

bool Program::AnyWindowOpenBesides(QWidget* window) const {
  auto open = [window](QWidget* other) {
    return other != nullptr && other != window && other->isVisible();
  };
  // The selection window is judged by its flag, not by visibility as the others are, because it
  // counts as open while it loads unseen.
  const bool selectionOpen = selectionWindowOpen_ && selectionWindow_ != window;
  return selectionOpen || open(splashWindow_) || open(settingsWindow_) || open(aboutWindow_);
}

void Program::WindowClosing(QWidget* window) {
  if (window == selectionWindow_) {
    selectionWindowOpen_ = false;
  }
  if (!AnyWindowOpenBesides(window)) {
    EndProgram();
  }
}

}  // namespace hb::ui
