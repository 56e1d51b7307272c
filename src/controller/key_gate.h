// KeyGate: the keys a question whose Yes changes files acts on, for both window sets. A key
// held down through the box's opening, or repeated by the keyboard, would answer a question
// nobody read: only a key pressed and let go while the box is open counts.
#pragma once

#include <set>
#include <vector>

#include "app/frontend.h"

namespace hb {

// Whether a box of `kind` keeps held and repeated keys out: a question, since every Yes of the
// program changes files.
bool GatesKeys(MessageKind kind);

// The keys down now, as far as the window set has seen them go down and not come up; the Qt
// windows keep it, since Qt cannot ask the keyboard.
class KeysDown {
 public:
  void Pressed(int key) { down_.insert(key); }
  void Released(int key) { down_.erase(key); }
  std::vector<int> Keys() const { return {down_.begin(), down_.end()}; }

 private:
  std::set<int> down_;
};

class KeyGate {
 public:
  // `downAtOpen`: the keys already down as the box opens.
  explicit KeyGate(const std::vector<int>& downAtOpen)
      : held_(downAtOpen.begin(), downAtOpen.end()) {}

  // Whether the box may act on this key-down. A window set may ask more than once for one
  // key-down (Qt asks for its shortcut first): the answer stays the same.
  bool TakesKeyDown(int key, bool repeated);
  // Whether the box may act on this key-up: only the release of a key-down it took. The end of
  // a key held since the opening is kept out too (a button clicks on the release of Space, and
  // a box may answer to the release of Return), and frees that key for a later press.
  bool TakesKeyUp(int key, bool repeated);

 private:
  std::set<int> held_;     // down as the box opened, and not let go since
  std::set<int> pressed_;  // key-downs the box took
};

}  // namespace hb
