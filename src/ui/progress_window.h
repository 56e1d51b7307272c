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

  QProgressBar* ProgressBar1() const { return progressBar1_; }
  QLabel* Label3() const { return label3_; }  // status text
  QLabel* Label5() const { return label5_; }  // current item

 private:
  QProgressBar* progressBar1_;
  QLabel* label3_;
  QLabel* label5_;
};

}  // namespace hb::ui
