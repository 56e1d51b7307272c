// AboutWindow's layout and its OK button.
#include "ui/about_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/classic_layout.h"
#include "ui/program_host.h"

namespace hb::ui {

namespace {

struct CreditLine {
  const char* name;
  const char* text;
  int x, y, width, height;
  double points;
  bool italic;
  bool wraps;
};

constexpr CreditLine kCredits[] = {
    {"Label2", "Hangarbroom project", 120, 480, 2415, 255, 9.75, false, false},
    {"Label3", "The Hangarbroom team", 120, 840, 2295, 255, 9.75, false, false},
    {"Label7", "News and new versions are announced on the project's web page.", 120, 1200, 4695,
     735, 9.75, false, true},
    {"Label4", "Please send your comments and bug reports by e-mail to:", 120, 2040, 4695, 495,
     9.75, false, true},
    {"Label6", "hangarbroom@example.org", 120, 2640, 3135, 375, 12, false, false},
    {"Label5", "Made with care", 3240, 3240, 1575, 255, 8.25, true, false},
};

}  // namespace

AboutWindow::AboutWindow(ProgramHost& host) : host_(host) {
  setObjectName(QStringLiteral("AboutWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About Hangarbroom v5.0"));
  SetWindowBoxes(this, {.closeBox = true});
  setFont(ClassicFont(8.25));
  QWidget* client = MakeClientArea(this, nullptr, 5205, 5775, Border::kFixedDialog);

  auto* label1 =
      new QLabel(QStringLiteral("HANGARBROOM VERSION 5.0 FOR FS2002/FS2000/CFS2/FS98"), client);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setFont(ClassicFont(13.5, true));
  label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label1->setWordWrap(true);
  PlaceTwips(label1, 120, 120, 4935, 1095);

  auto* frame1 = new QGroupBox(QStringLiteral("Credits"), client);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setFont(ClassicFont(12, true));
  PlaceTwips(frame1, 120, 1320, 4935, 3615);
  for (const CreditLine& line : kCredits) {
    auto* label = new QLabel(QString::fromLatin1(line.text), frame1);
    label->setObjectName(QString::fromLatin1(line.name));
    label->setFont(ClassicFont(line.points, true, line.italic));
    label->setWordWrap(line.wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, line.x, line.y, line.width, line.height);
    if (!line.wraps) {
      FitLabelText(label);
    }
  }

  auto* command1 = new QPushButton(QStringLiteral("OK"), client);
  command1->setObjectName(QStringLiteral("Command1"));
  PlaceTwips(command1, 3120, 5160, 1935, 495);
  connect(command1, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  host_.WindowClosing(this);
  event->accept();
}

}  // namespace hb::ui
