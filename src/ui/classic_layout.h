// Twips, fonts and window boxes: how the windows' classic layouts map onto Qt widgets.
#pragma once

#include <QFont>

class QLabel;
class QMenuBar;
class QWidget;

namespace hb::ui {

// Pixels for a length in twips (15 twips = 1 pixel at 96 dpi), scaled by the screen's
// logical dpi so the windows keep their proportions on a larger text setting.
int Twips(int twips);

// Moves and sizes `widget` within its parent, all values in twips.
void PlaceTwips(QWidget* widget, int x, int y, int width, int height);

// "MS Sans Serif" at `points`, or the platform's sans-serif of the same size and weight where
// that font is not installed.
QFont ClassicFont(double points, bool bold = false, bool italic = false);

// A one-line label whose text is wider than its classic size, as happens with a fallback font:
// widened up to its parent's right edge, then, when still too wide, drawn a little smaller.
void FitLabelText(QLabel* label);

enum class Border { kFixedDialog, kSizable };

struct WindowBoxes {
  bool closeBox = false;
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool inTaskbar = false;  // windows kept out of the taskbar are tool windows
};

void SetWindowBoxes(QWidget* window, const WindowBoxes& boxes);

// Gives `window` a client area of the stated size in twips below its menu bar (none when
// `menuBar` is null), and returns it: the controls are placed inside it. The client size
// excludes caption, borders and menu bar, as the classic layouts count it.
QWidget* MakeClientArea(QWidget* window, QMenuBar* menuBar, int widthTwips, int heightTwips,
                        Border border);

}  // namespace hb::ui
