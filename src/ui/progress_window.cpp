// ProgressWindow's layout: banner, bar, "Scanning:" with the current item, "STATUS:" with the
// phase.
#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "ui/classic_layout.h"

namespace hb::ui {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QFont& font) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow() {
  setObjectName(QStringLiteral("ProgressWindow"));
  setWindowTitle(QStringLiteral("Processing..."));
  // No close box: the user cannot end an operation half-way.
  SetWindowBoxes(this, {.closeBox = false});
  setFont(ClassicFont(8.25));
  QWidget* client = MakeClientArea(this, nullptr, 5340, 2250, Border::kFixedDialog);

  QLabel* waitLabel =
      MakeLabel(client, "waitLabel", "PROCESSING PLEASE WAIT.....", ClassicFont(13.5, true, true));
  PlaceTwips(waitLabel, 120, 120, 5055, 495);

  progressBar_ = new QProgressBar(client);
  progressBar_->setObjectName(QStringLiteral("progressBar"));
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  PlaceTwips(progressBar_, 120, 600, 5055, 255);

  QLabel* scanningCaption =
      MakeLabel(client, "scanningCaption", "Scanning:", ClassicFont(8.25, true));
  PlaceTwips(scanningCaption, 120, 960, 975, 255);
  currentItemLabel_ = MakeLabel(client, "currentItemLabel", "-None-", ClassicFont(8.25, true));
  PlaceTwips(currentItemLabel_, 1080, 960, 4095, 255);

  QLabel* statusCaption =
      MakeLabel(client, "statusCaption", "STATUS:", ClassicFont(13.5, true, true));
  PlaceTwips(statusCaption, 0, 1440, 1335, 375);
  statusLabel_ = MakeLabel(client, "statusLabel", "-None-", ClassicFont(12, true, true));
  statusLabel_->setWordWrap(true);
  PlaceTwips(statusLabel_, 1440, 1440, 3495, 615);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace hb::ui
