// KeyFilter: the application's key tracking and the gate on an open question.
#include "ui/key_filter.h"

#include <QApplication>
#include <QKeyEvent>

namespace hb::ui {

KeyFilter::KeyFilter() {
  QCoreApplication::instance()->installEventFilter(this);
}

KeyFilter::~KeyFilter() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

void KeyFilter::BeginGate(QWidget* box) {
  box_ = box;
  gate_.emplace(keysDown_.Keys());
}

void KeyFilter::EndGate() {
  gate_.reset();
  box_.clear();
}

bool KeyFilter::InBox(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return box_ != nullptr && widget != nullptr && (widget == box_ || box_->isAncestorOf(widget));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  // The application's filters see a key once for each widget it travels up to; the set of keys
  // down is the same however often it is told.
  if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
    keysDown_.Pressed(key->key());
  } else if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
    keysDown_.Released(key->key());
  }
  if (!gate_ || !InBox(watched)) {
    return false;
  }
  const bool takes = type == QEvent::KeyRelease
                         ? gate_->TakesKeyUp(key->key(), key->isAutoRepeat())
                         : gate_->TakesKeyDown(key->key(), key->isAutoRepeat());
  if (takes) {
    return false;
  }
  // An accepted override keeps the key from triggering a button's shortcut.
  event->accept();
  return true;
}

}  // namespace hb::ui
