// ProgressWindow: the progress window every long operation drives. It has no code of its own;
// QtFrontend changes its controls and repaints them, at most about 30 times a second.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace hb::ui {

class ProgressWindow : public QWidget {
 public:
  ProgressWindow();

  QProgressBar* ProgressBar() const { return progressBar_; }
  QLabel* StatusLabel() const { return statusLabel_; }
  QLabel* CurrentItemLabel() const { return currentItemLabel_; }

 protected:
  // The user cannot close it: a close request from the window manager is ignored. The program
  // hides it when the operation ends.
  void closeEvent(QCloseEvent* event) override;

 private:
  QProgressBar* progressBar_;
  QLabel* statusLabel_;
  QLabel* currentItemLabel_;
};

}  // namespace hb::ui
