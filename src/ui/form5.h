// Form5: the About window, with the banner and the credits.
#pragma once

#include <QWidget>

namespace hb::ui {

class ProgramHost;

class Form5 : public QWidget {
 public:
  explicit Form5(ProgramHost& host);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ProgramHost& host_;
};

}  // namespace hb::ui
