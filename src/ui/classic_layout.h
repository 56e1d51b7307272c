// Twips, fonts and window boxes: how the windows' classic layouts map onto Qt widgets.
#pragma once

#include <QFont>

#include "forms/form.h"

class QLabel;
class QMenuBar;
class QWidget;

namespace hb::ui {

// Pixels for a length in twips (15 twips = 1 pixel at 96 dpi), scaled by the screen's
// logical dpi so the windows keep their proportions on a larger text setting.
int Twips(int twips);

// "MS Sans Serif" at `points`, or the platform's sans-serif of the same size and weight where
// that font is not installed.
QFont ClassicFont(double points, bool bold = false, bool italic = false);

// A one-line label whose text is wider than its classic size, as happens with a fallback font:
// widened up to its parent's right edge, then, when still too wide, drawn a little smaller.
void FitLabelText(QLabel* label);

// The pixels of a rectangle in twips.
QRect TwipsRect(const forms::Rect& rect);

// ClassicFont of a form's font.
QFont ClassicFont(const forms::Font& font);

// Names `widget` after `control`, gives it the control's font when it has one of its own, and
// places it where the control is drawn at the classic size.
void PlaceControl(QWidget* widget, const forms::Control& control);

// Windows kept out of the taskbar are tool windows.
void SetWindowBoxes(QWidget* window, const forms::Boxes& boxes);

// Names `window` after `form` and gives it the form's caption, boxes and font.
void SetUpWindow(QWidget* window, const forms::Form& form);

// Gives `window` a client area of the form's size below its menu bar (none when `menuBar` is
// null), and returns it: the controls are placed inside it. The client size excludes caption,
// borders and menu bar, as the classic layouts count it.
QWidget* MakeClientArea(QWidget* window, QMenuBar* menuBar, const forms::Form& form);

}  // namespace hb::ui
