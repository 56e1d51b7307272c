// KeyFilter: follows every key of the application, so a question knows the keys that were down
// as it opened, and keeps held and repeated keys out of the question while one is open.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "controller/key_gate.h"

namespace hb::ui {

class KeyFilter : public QObject {
 public:
  // Installs itself on the application, which must exist.
  KeyFilter();
  ~KeyFilter() override;

  // Gates the keys sent to `box` and what it holds until EndGate.
  void BeginGate(QWidget* box);
  void EndGate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InBox(QObject* watched) const;

  KeysDown keysDown_;
  QPointer<QWidget> box_;
  std::optional<KeyGate> gate_;
};

}  // namespace hb::ui
