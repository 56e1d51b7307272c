// SplashWindow's layout, its painted splash picture and its start-up timer.
#include "ui/splash_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "app/version.h"
#include "ui/classic_layout.h"
#include "ui/shared_controls.h"

namespace hb::ui {

SplashWindow::SplashWindow(int intervalMs, std::function<void()> onTimer) {
  setObjectName(QStringLiteral("SplashWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kProgramCaption));
  SetWindowBoxes(this, {});
  setFont(ClassicFont(8.25));
  setFixedSize(Twips(8865), Twips(4725));

  QLabel* bannerLabel = MakeBanner(this, 18);
  bannerLabel->setAttribute(Qt::WA_TranslucentBackground);
  bannerLabel->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); background: transparent;"));
  PlaceTwips(bannerLabel, 120, 120, 8655, 1095);

  auto* loadingLabel = new QLabel(QStringLiteral("Loading..."), this);
  loadingLabel->setObjectName(QStringLiteral("loadingLabel"));
  loadingLabel->setFont(ClassicFont(13.5, true, true));
  loadingLabel->setStyleSheet(QStringLiteral("color: black; background: rgb(0, 0, 255);"));
  PlaceTwips(loadingLabel, 240, 3960, 1455, 375);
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

  const qreal ground = area.height() * 0.72;
  painter.fillRect(QRectF(0, ground, area.width(), area.height() - ground), QColor(90, 130, 70));
  painter.fillRect(QRectF(0, ground + area.height() * 0.08, area.width(), area.height() * 0.06),
                   QColor(70, 70, 75));

  QPainterPath hangar;
  const qreal left = area.width() * 0.55;
  const qreal width = area.width() * 0.38;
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
