// RunGuarded: how the windows run a command of the user's.
#pragma once

#include <functional>

#include "app/frontend.h"

namespace hb {

// Runs `work`. The routines report the failures they expect themselves; anything else closes
// the progress window and is shown as an error, rather than take the program down with the
// user's files half-handled and no word said.
void RunGuarded(Frontend& frontend, const std::function<void()>& work);

}  // namespace hb
