// AboutWindow: the About window, with the banner and the credits.
#pragma once

#include <QWidget>

namespace hb::ui {

class ProgramHost;

class AboutWindow : public QWidget {
 public:
  explicit AboutWindow(ProgramHost& host);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes it, as OK does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ProgramHost& host_;
};

}  // namespace hb::ui
