// SplashWindow: the splash window. Its one-shot start-up timer runs the start-up routine once.
#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace hb::ui {

class SplashWindow : public QWidget {
 public:
  // `intervalMs` is 3000 in the program; tests shorten it.
  SplashWindow(int intervalMs, std::function<void()> onTimer);

  QTimer* StartUpTimer() const { return startUpTimer_; }
  // Closes the splash for good: the only way it closes, once the start-up routine has run.
  void Dismiss();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A close request from the window manager (Alt+F4 where the missing close box is not
  // honoured) is ignored: closing would take the start-up timer, and every window after it.
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer* startUpTimer_;
  bool dismissed_ = false;
};

}  // namespace hb::ui
