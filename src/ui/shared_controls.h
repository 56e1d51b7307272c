// The controls more than one window has: the About menu and the program's banner.
#pragma once

class QLabel;
class QMenuBar;
class QWidget;

namespace hb::ui {

class ProgramHost;

// Adds the "About" menu, whose one item opens the About window through `host`.
void AddAboutMenu(QMenuBar* menuBar, ProgramHost& host);

// The banner label, bold at `points`, centred and wrapped; the caller places it.
QLabel* MakeBanner(QWidget* parent, double points);

}  // namespace hb::ui
