// Program: the windows ProgramFlow asks for, the one About window, and which window is the last.
#include "ui/program.h"

#include <QApplication>
#include <QTimer>

#include "ui/window_placement.h"

namespace hb::ui {

Program::Program(FileSystem& fs, MessageBoxer& boxer, int splashMs)
    : fs_(fs),
      frontend_(boxer),
      flow_(fs, folders_, frontend_, *this),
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
  flow_.RunStartUpRoutine();
}

void Program::DismissSplash() {
  if (splashWindow_) {
    splashWindow_->Dismiss();
  }
}

void Program::OpenSettingsWindow() {
  if (settingsWindow_) {
    settingsWindow_->deleteLater();
  }
  settingsWindow_ = new SettingsWindow(fs_, folders_, frontend_, *this);
  frontend_.SetMessageOwner(settingsWindow_);
  settingsWindow_->show();
}

void Program::ShowSelectionWindow() {
  QTimer::singleShot(0, this, [this] { flow_.OpenSelectionWindow(); });
}

void Program::DiscardSelectionWindow() {
  if (selectionWindow_) {
    // Asked from the window's own menu: it goes once that event is over.
    selectionWindow_->hide();
    selectionWindow_->deleteLater();
    selectionWindow_ = nullptr;
  }
}

SelectionController* Program::MakeSelectionWindow() {
  if (selectionWindow_) {
    return nullptr;
  }
  selectionWindow_ = new SelectionWindow(fs_, folders_, frontend_, *this, pictureLoader_);
  return &selectionWindow_->controller();
}

void Program::RevealSelectionWindow() {
  if (selectionWindow_) {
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
  flow_.EndProgram();
}

void Program::ChangeSettings() {
  flow_.ChangeSettings();
}

void Program::SettingsAbandoned() {
  flow_.SettingsAbandoned();
}

void Program::HideWindows() {
  for (QWidget* window :
       {static_cast<QWidget*>(splashWindow_), static_cast<QWidget*>(settingsWindow_),
        static_cast<QWidget*>(selectionWindow_), static_cast<QWidget*>(aboutWindow_)}) {
    if (window != nullptr) {
      window->hide();
    }
  }
}

bool Program::AnyWindowOpenBesides(QWidget* window) const {
  auto open = [window](QWidget* other) {
    return other != nullptr && other != window && other->isVisible();
  };
  const bool selectionOpen = flow_.SelectionWindowOpen() && selectionWindow_ != window;
  return selectionOpen || open(splashWindow_) || open(settingsWindow_) || open(aboutWindow_);
}

void Program::WindowClosing(QWidget* window) {
  if (window == selectionWindow_) {
    flow_.SelectionWindowClosing();
  }
  if (!AnyWindowOpenBesides(window)) {
    EndProgram();
  }
}

}  // namespace hb::ui
