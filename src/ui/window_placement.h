// Where a window opens: centred on the window it belongs to.
#pragma once

class QWidget;

namespace hb::ui {

// Moves `window` so that it is centred on `owner`'s window, or on the screen when there is no
// owner or it is not shown; kept inside the screen's free area either way.
void CentreOver(QWidget* window, const QWidget* owner);

}  // namespace hb::ui
