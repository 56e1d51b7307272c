// CentreOver.
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace hb::ui {

void CentreOver(QWidget* window, const QWidget* owner) {
  const QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
  const bool onOwner = ownerWindow != nullptr && ownerWindow->isVisible();
  QScreen* screen = onOwner ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  if (!window->isVisible() && window->layout() != nullptr) {
    window->layout()->activate();  // a fixed-size window takes its size from its layout
  }
  const QRect free = screen->availableGeometry();
  const QRect area = onOwner ? ownerWindow->frameGeometry() : free;
  QRect frame = window->frameGeometry();
  if (!window->isVisible() && onOwner) {
    // Not yet framed by the window system: count the border the owner got.
    frame.setSize(window->size() + ownerWindow->frameGeometry().size() - ownerWindow->size());
  }
  frame.moveCenter(area.center());
  // A large window over a small owner near the edge stays whole on the screen.
  frame.moveLeft(std::max(free.left(), std::min(frame.left(), free.right() - frame.width() + 1)));
  frame.moveTop(std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height() + 1)));
  window->move(frame.topLeft());
}

}  // namespace hb::ui
