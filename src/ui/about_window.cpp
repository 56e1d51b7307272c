// AboutWindow's layout and its OK button.
#include "ui/about_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/version.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"
#include "ui/shared_controls.h"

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
    {"projectLabel", "Hangarbroom project", 120, 480, 2415, 255, 9.75, false, false},
    {"teamLabel", "The Hangarbroom team", 120, 840, 2295, 255, 9.75, false, false},
    {"newsLabel", "News and new versions are announced on the project's web page.", 120, 1200, 4695,
     735, 9.75, false, true},
    {"contactLabel", "Please send your comments and bug reports by e-mail to:", 120, 2040, 4695,
     495, 9.75, false, true},
    {"emailLabel", "hangarbroom@example.org", 120, 2640, 3135, 375, 12, false, false},
    {"signatureLabel", "Made with care", 3240, 3240, 1575, 255, 8.25, true, false},
};

}  // namespace

AboutWindow::AboutWindow(ProgramHost& host) : host_(host) {
  setObjectName(QStringLiteral("AboutWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kAboutCaption));
  SetWindowBoxes(this, {.closeBox = true});
  setFont(ClassicFont(8.25));
  QWidget* client = MakeClientArea(this, nullptr, 5205, 5775, Border::kFixedDialog);

  PlaceTwips(MakeBanner(client, 13.5), 120, 120, 4935, 1095);

  auto* creditsFrame = new QGroupBox(QStringLiteral("Credits"), client);
  creditsFrame->setObjectName(QStringLiteral("creditsFrame"));
  creditsFrame->setFont(ClassicFont(12, true));
  PlaceTwips(creditsFrame, 120, 1320, 4935, 3615);
  for (const CreditLine& line : kCredits) {
    auto* label = new QLabel(QString::fromLatin1(line.text), creditsFrame);
    label->setObjectName(QString::fromLatin1(line.name));
    label->setFont(ClassicFont(line.points, true, line.italic));
    label->setWordWrap(line.wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, line.x, line.y, line.width, line.height);
    if (!line.wraps) {
      FitLabelText(label);
    }
  }

  auto* okButton = new QPushButton(QStringLiteral("OK"), client);
  okButton->setObjectName(QStringLiteral("okButton"));
  PlaceTwips(okButton, 3120, 5160, 1935, 495);
  connect(okButton, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  host_.WindowClosing(this);
  event->accept();
}

}  // namespace hb::ui
