// SplashWindow: the splash window. Its one-shot Timer1 runs the start-up routine once.
#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace hb::ui {

class SplashWindow : public QWidget {
 public:
  // `intervalMs` is 3000 in the program; tests shorten it.
  SplashWindow(int intervalMs, std::function<void()> onTimer);

  QTimer* Timer1() const { return timer1_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer1_;
};

}  // namespace hb::ui
