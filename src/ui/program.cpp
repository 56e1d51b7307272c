// Program: start-up, the order of the windows, and the end of the run.
#include "ui/program.h"

#include <QApplication>
#include <QTimer>
#include <exception>

#include "app/start_up.h"

namespace hb::ui {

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
  for (QWidget* window : {static_cast<QWidget*>(form1_), static_cast<QWidget*>(form2_),
                          static_cast<QWidget*>(form3_), static_cast<QWidget*>(form5_)}) {
    delete window;
  }
}

void Program::Start() {
  form1_ = new Form1(splashMs_, [this] { RunStartUpRoutine(); });
  form1_->show();
}

void Program::RunStartUpRoutine() {
  StartUpBranch branch = StartUpBranch::kSettingsWindow;
  try {
    branch = RunStartUp(fs_, m_, frontend_);
  } catch (const std::exception& error) {
    frontend_.ReportError(error.what());
    if (form1_) {
      form1_->close();
    }
    EndProgram();
    return;
  }
  if (form1_) {
    form1_->close();
  }
  if (branch == StartUpBranch::kSettingsWindow) {
    form2_ = new Form2(fs_, m_, frontend_, *this);
    frontend_.SetMessageOwner(form2_);
    form2_->show();
    return;
  }
  ShowSelectionWindow();
}

void Program::ShowSelectionWindow() {
  QTimer::singleShot(0, this, [this] { LoadSelectionWindow(); });
}

void Program::LoadSelectionWindow() {
  if (ended_ || form3_) {
    return;
  }
  form3_ = new Form3(fs_, m_, frontend_, *this);
  form3Open_ = true;
  form3_->Load();
  if (form3_ && form3Open_) {
    form3_->show();
  }
}

void Program::ShowAbout() {
  if (!form5_) {
    form5_ = new Form5(*this);
  }
  form5_->show();
  form5_->raise();
  form5_->activateWindow();
}

void Program::EndProgram() {
  if (ended_) {
    return;
  }
  ended_ = true;
  for (QWidget* window : {static_cast<QWidget*>(form1_), static_cast<QWidget*>(form2_),
                          static_cast<QWidget*>(form3_), static_cast<QWidget*>(form5_)}) {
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
  const bool selectionOpen = form3Open_ && form3_ != window;
  return selectionOpen || open(form1_) || open(form2_) || open(form5_);
}

void Program::WindowClosing(QWidget* window) {
  if (window == form3_) {
    form3Open_ = false;
  }
  if (!AnyWindowOpenBesides(window)) {
    EndProgram();
  }
}

}  // namespace hb::ui
