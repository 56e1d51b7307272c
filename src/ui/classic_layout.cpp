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

// The factor from 96 dpi to the primary screen: 1.5 at 144 dpi, and 1 when there is no screen or
// it reports no usable density.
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

// Widens the label first, up to the parent's right edge, and shrinks the font only for what still
// does not fit. A label 100 wide that wants 140 with room for 120 becomes 120 wide, then loses a
// quarter point at a time until the text fits or the size is down to 6 points. It never gets
// narrower. Text, font and position must be set before the call.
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

// Each value is rounded by itself, so edges can differ by a pixel from a converted sum: at 96 dpi,
// x 100 and width 100 end at 14, while 200 twips are 13.
QRect TwipsRect(const forms::Rect& rect) {
  return {Twips(rect.x), Twips(rect.y), Twips(rect.width), Twips(rect.height)};
}

QFont ClassicFont(const forms::Font& font) {
  return ClassicFont(font.points, font.bold, font.italic);
}

void PlaceControl(QWidget* widget, const forms::Control& control) {
  widget->setObjectName(QString::fromStdString(control.name));
  // Without a font of its own the control inherits its parent's, which SetUpWindow sets for the
  // window.
  if (control.font) {
    widget->setFont(ClassicFont(*control.font));
  }
  widget->setGeometry(TwipsRect(forms::DrawnPlace(control)));
}

void SetUpWindow(QWidget* window, const forms::Form& form) {
  window->setObjectName(QString::fromStdString(form.name));
  window->setWindowTitle(QString::fromLatin1(form.caption.c_str()));
  SetWindowBoxes(window, form.boxes);
  window->setFont(ClassicFont(form.font));
}

void SetWindowBoxes(QWidget* window, const forms::Boxes& boxes) {
  Qt::WindowFlags flags = boxes.inTaskbar ? Qt::Window : Qt::Tool;
  // CustomizeWindowHint turns off the default title bar buttons, so just those added below appear.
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
  // Qt hides a visible window when its flags change, so this belongs before show().
  window->setWindowFlags(flags);
}

QWidget* MakeClientArea(QWidget* window, QMenuBar* menuBar, const forms::Form& form) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (menuBar != nullptr) {
    layout->setMenuBar(menuBar);
  }
  auto* client = new QWidget(window);
  client->setObjectName(QStringLiteral("client"));
  layout->addWidget(client);
  const QSize size(Twips(form.clientWidth), Twips(form.clientHeight));
  if (form.border != forms::Border::kSizable) {
    client->setFixedSize(size);
    // The window then follows its layout's size hint, menu bar included, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    // The tiny minimum lets the user shrink the window below its initial size.
    client->setMinimumSize(1, 1);
    // The menu bar takes its height from the window, so it is added to leave the client area its
    // full size. The menus must be in the bar by now for the hint to count them.
    const int menuHeight = menuBar != nullptr ? menuBar->sizeHint().height() : 0;
    window->resize(size.width(), size.height() + menuHeight);
  }
  return client;
}

}  // namespace hb::ui
