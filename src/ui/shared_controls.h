// The controls more than one window has: the About menu, menu captions with access keys and the
// program's banner.
#pragma once

#include <QString>

#include "forms/form.h"

class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace hb::ui {

// A menu caption with an access key on its first letter or digit; the text shown stays the
// caption (a "&" of the caption itself is kept as one).
QString AccessKeyText(const char* caption);

class ProgramHost;

// Adds `menu` with its items, each action named after its item; the caller connects them.
QMenu* AddMenu(QMenuBar* menuBar, const forms::Menu& menu);

// Adds the "About" menu, whose one item opens the About window through `host`.
void AddAboutMenu(QMenuBar* menuBar, const forms::Menu& aboutMenu, ProgramHost& host);

// The banner label, centred and wrapped, placed as `control` says.
QLabel* MakeBanner(QWidget* parent, const forms::Control& control);

}  // namespace hb::ui
