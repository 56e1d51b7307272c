// The controls more than one window has: the About menu, menu captions with access keys and the
// program's banner.
#pragma once

#include <QString>

class QLabel;
class QMenuBar;
class QWidget;

namespace hb::ui {

// A menu caption with an access key on its first letter or digit; the text shown stays the
// caption (a "&" of the caption itself is kept as one).
QString AccessKeyText(const char* caption);

class ProgramHost;

// Adds the "About" menu, whose one item opens the About window through `host`.
void AddAboutMenu(QMenuBar* menuBar, ProgramHost& host);

// The banner label, bold at `points`, centred and wrapped; the caller places it.
QLabel* MakeBanner(QWidget* parent, double points);

}  // namespace hb::ui
