// KeyGate: held and repeated keys kept out of a question.
#include "controller/key_gate.h"

namespace hb {

bool GatesKeys(MessageKind kind) {
  return kind == MessageKind::kQuestion;
}

bool KeyGate::TakesKeyDown(int key, bool repeated) const {
  return !repeated && !held_.contains(key);
}

bool KeyGate::TakesKeyUp(int key, bool repeated) {
  if (repeated) {
    return false;
  }
  return held_.erase(key) == 0;
}

}  // namespace hb
