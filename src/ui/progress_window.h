// ProgressWindow: the progress window every long operation drives. It has no code of its own;
// QtFrontend changes its controls and repaints each one at once.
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

 private:
  QProgressBar* progressBar_;
  QLabel* statusLabel_;
  QLabel* currentItemLabel_;
};

}  // namespace hb::ui
