// KeyGate: a key held through a question's opening, or repeated, never reaches it; a key pressed
// in it does, and so does a held key once let go and pressed again.
#include "controller/key_gate.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

constexpr int kReturn = 13;
constexpr int kSpace = 32;

TEST(KeyGateTest, KeepsOutHeldAndRepeatedKeysUntilAFreshPress) {
  KeyGate gate({kSpace});
  // Space was down as the box opened: neither its repeats nor its release (a button clicks on
  // the release of Space) count.
  EXPECT_FALSE(gate.TakesKeyDown(kSpace, true));
  EXPECT_FALSE(gate.TakesKeyDown(kSpace, false));
  EXPECT_FALSE(gate.TakesKeyUp(kSpace, false));
  EXPECT_TRUE(gate.TakesKeyDown(kSpace, false));
  EXPECT_TRUE(gate.TakesKeyUp(kSpace, false));

  // Return went down in the box: its repeats are kept out, the press itself counts, however
  // often it is asked about.
  EXPECT_FALSE(gate.TakesKeyDown(kReturn, true));
  EXPECT_TRUE(gate.TakesKeyDown(kReturn, false));
  EXPECT_TRUE(gate.TakesKeyDown(kReturn, false));
  EXPECT_FALSE(gate.TakesKeyUp(kReturn, true));
  EXPECT_TRUE(gate.TakesKeyUp(kReturn, false));

  // A key the box never saw go down (the keyboard's state missed it): its repeats and its
  // release are kept out alike.
  EXPECT_FALSE(gate.TakesKeyDown(kReturn, true));
  EXPECT_FALSE(gate.TakesKeyUp(kReturn, false));
}

}  // namespace
}  // namespace hb
