// ProgressWindow's layout: banner, bar, "Scanning:" with the current item, "STATUS:" with the
// phase.
#include "ui/progress_window.h"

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

  QLabel* label1 =
      MakeLabel(client, "Label1", "PROCESSING PLEASE WAIT.....", ClassicFont(13.5, true, true));
  PlaceTwips(label1, 120, 120, 5055, 495);

  progressBar1_ = new QProgressBar(client);
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);
  progressBar1_->setTextVisible(false);
  PlaceTwips(progressBar1_, 120, 600, 5055, 255);

  QLabel* label4 = MakeLabel(client, "Label4", "Scanning:", ClassicFont(8.25, true));
  PlaceTwips(label4, 120, 960, 975, 255);
  label5_ = MakeLabel(client, "Label5", "-None-", ClassicFont(8.25, true));
  PlaceTwips(label5_, 1080, 960, 4095, 255);

  QLabel* label2 = MakeLabel(client, "Label2", "STATUS:", ClassicFont(13.5, true, true));
  PlaceTwips(label2, 0, 1440, 1335, 375);
  label3_ = MakeLabel(client, "Label3", "-None-", ClassicFont(12, true, true));
  label3_->setWordWrap(true);
  PlaceTwips(label3_, 1440, 1440, 3495, 615);
}

}  // namespace hb::ui
