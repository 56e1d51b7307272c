// Twips to pixels, the classic font with its fallback, window flags and the client area.
#include "ui/classic_layout.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace hb::ui {

namespace {

double DpiScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->logicalDotsPerInch() <= 0) {
    return 1.0;
  }
  return screen->logicalDotsPerInch() / 96.0;
}

}  // namespace

int Twips(int twips) {
  return static_cast<int>(std::lround(twips / 15.0 * DpiScale()));
}

void PlaceTwips(QWidget* widget, int x, int y, int width, int height) {
  widget->setGeometry(Twips(x), Twips(y), Twips(width), Twips(height));
}

QFont ClassicFont(double points, bool bold, bool italic) {
  const QString classic = QStringLiteral("MS Sans Serif");
  QFont font = QFontDatabase::hasFamily(classic)
                   ? QFont(classic)
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void FitLabelText(QLabel* label) {
  const QWidget* parent = label->parentWidget();
  const int available =
      parent != nullptr ? parent->contentsRect().right() - label->x() : label->width();
  label->resize(std::max(label->width(), std::min(label->sizeHint().width(), available)),
                label->height());
  QFont font = label->font();
  while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
         font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  label->setFont(font);
}

void SetWindowBoxes(QWidget* window, const WindowBoxes& boxes) {
  Qt::WindowFlags flags = boxes.inTaskbar ? Qt::Window : Qt::Tool;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (boxes.closeBox) {
    flags |= Qt::WindowCloseButtonHint;
  }
  if (boxes.minimiseBox) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if (boxes.maximiseBox) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  window->setWindowFlags(flags);
}

QWidget* MakeClientArea(QWidget* window, QMenuBar* menuBar, int widthTwips, int heightTwips,
                        Border border) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (menuBar != nullptr) {
    layout->setMenuBar(menuBar);
  }
  auto* client = new QWidget(window);
  client->setObjectName(QStringLiteral("client"));
  layout->addWidget(client);
  const QSize size(Twips(widthTwips), Twips(heightTwips));
  if (border == Border::kFixedDialog) {
    client->setFixedSize(size);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    client->setMinimumSize(1, 1);
    const int menuHeight = menuBar != nullptr ? menuBar->sizeHint().height() : 0;
    window->resize(size.width(), size.height() + menuHeight);
  }
  return client;
}

}  // namespace hb::ui
