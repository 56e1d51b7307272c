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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* startUpTimer_;
};

}  // namespace hb::ui
