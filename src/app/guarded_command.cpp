// RunGuarded.
#include "app/guarded_command.h"

#include <exception>

namespace hb {

// Catches what derives from std::exception, and closes the progress window before the error box
// opens.
void RunGuarded(Frontend& frontend, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    frontend.CloseProgress();
    frontend.ReportError(error.what());
  }
}

}  // namespace hb
