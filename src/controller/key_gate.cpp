// KeyGate: held and repeated keys kept out of a question.
#include "controller/key_gate.h"

namespace hb {

bool GatesKeys(MessageKind kind) {
  return kind == MessageKind::kQuestion;
}

bool KeyGate::TakesKeyDown(int key, bool repeated) {
  if (repeated || held_.contains(key)) {
    return false;
  }
  pressed_.insert(key);
  return true;
}

bool KeyGate::TakesKeyUp(int key, bool repeated) {
  if (repeated) {
    return false;
  }
  held_.erase(key);
  return pressed_.erase(key) != 0;
}

}  // namespace hb
