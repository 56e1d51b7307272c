// SplashWindow's layout, its painted splash picture and its start-up timer.
#include "ui/splash_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "forms/program_forms.h"
#include "ui/classic_layout.h"
#include "ui/shared_controls.h"

namespace hb::ui {

namespace {

// Shows a fixed-size window with two labels over a painted picture and runs the given start-up
// routine once, when a timer ends. The constructor places the labels and starts the timer, so the
// routine runs later, from the event loop. The window refuses to close until Dismiss sets the flag
// that closeEvent checks.
QString CssColour(const forms::Rgb& colour) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue);
}

}  // namespace

SplashWindow::SplashWindow(int intervalMs, std::function<void()> onTimer) {
  const forms::Form& form = forms::SplashForm();
  // An accepted close deletes the object, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpWindow(this, form);
  setFixedSize(Twips(form.clientWidth), Twips(form.clientHeight));

  const forms::Control& banner = form.Find("bannerLabel");
  QLabel* bannerLabel = MakeBanner(this, banner);
  bannerLabel->setAttribute(Qt::WA_TranslucentBackground);
  // The form must give the banner a text colour, since it is read without a check; the loading
  // label below needs a text colour and a back colour.
  bannerLabel->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(CssColour(*banner.textColour)));

  const forms::Control& loading = form.Find("loadingLabel");
  auto* loadingLabel = new QLabel(QString::fromLatin1(loading.caption.c_str()), this);
  PlaceControl(loadingLabel, loading);
  loadingLabel->setStyleSheet(
      QStringLiteral("color: %1; background: %2;")
          .arg(CssColour(*loading.textColour), CssColour(*loading.backColour)));
  FitLabelText(loadingLabel);

  startUpTimer_ = new QTimer(this);
  startUpTimer_->setObjectName(QStringLiteral("startUpTimer"));
  startUpTimer_->setSingleShot(true);
  startUpTimer_->setInterval(intervalMs);
  connect(startUpTimer_, &QTimer::timeout, this, std::move(onTimer));
  startUpTimer_->start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  // The splash picture: a sky over a runway with a hangar.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(120, 170, 230));
  sky.setColorAt(0.7, QColor(225, 235, 245));
  painter.fillRect(area, sky);

  // All places are shares of the window. At a height of 100 the grass starts at 72 and the runway
  // covers 80 to 86.
  const qreal ground = area.height() * 0.72;
  painter.fillRect(QRectF(0, ground, area.width(), area.height() - ground), QColor(90, 130, 70));
  painter.fillRect(QRectF(0, ground + area.height() * 0.08, area.width(), area.height() * 0.06),
                   QColor(70, 70, 75));

  QPainterPath hangar;
  const qreal left = area.width() * 0.55;
  const qreal width = area.width() * 0.38;
  // At a height of 100 the hangar's walls end at 52; the roof's control point is at 34, so the
  // curve peaks at 43. The door fills 52 to 72.
  const qreal top = ground - area.height() * 0.3;
  hangar.moveTo(left, ground);
  hangar.lineTo(left, top + area.height() * 0.1);
  hangar.quadTo(left + width / 2, top - area.height() * 0.08, left + width,
                top + area.height() * 0.1);
  hangar.lineTo(left + width, ground);
  hangar.closeSubpath();
  painter.fillPath(hangar, QColor(150, 155, 165));
  painter.fillRect(
      QRectF(left + width * 0.2, ground - area.height() * 0.2, width * 0.6, area.height() * 0.2),
      QColor(60, 60, 70));
}

void SplashWindow::Dismiss() {
  // Set before close(), which calls closeEvent at once and would otherwise be refused.
  dismissed_ = true;
  close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  if (dismissed_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace hb::ui
