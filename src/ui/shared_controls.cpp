// AccessKeyText, AddMenu, AddAboutMenu and MakeBanner.
#include "ui/shared_controls.h"

#include <QLabel>
#include <QMenuBar>

#include "ui/classic_layout.h"
#include "ui/program_host.h"

namespace hb::ui {

// Builds the menus and the banner label that windows share from their form descriptions.
// AddAboutMenu relies on AddMenu for the items and then connects the first one to the host.
QString AccessKeyText(const char* caption) {
  return QString::fromLatin1(forms::WithAccessKey(caption).c_str());
}

QMenu* AddMenu(QMenuBar* menuBar, const forms::Menu& menu) {
  QMenu* qtMenu = menuBar->addMenu(QString::fromLatin1(menu.caption.c_str()));
  qtMenu->setObjectName(QString::fromStdString(menu.name));
  for (const forms::MenuItem& item : menu.items) {
    QAction* action = qtMenu->addAction(QString::fromLatin1(item.caption.c_str()));
    action->setCheckable(item.checkable);
    // The object name is how a caller finds the item again to connect its command, as AddMenu
    // connects none itself.
    action->setObjectName(QString::fromStdString(item.name));
    action->setCheckable(item.checkable);
  }
  return qtMenu;
}

void AddAboutMenu(QMenuBar* menuBar, const forms::Menu& aboutMenu, ProgramHost& host) {
  QMenu* menu = AddMenu(menuBar, aboutMenu);
  // The About menu needs at least one item. The host is held by reference and must outlive the
  // menu bar, whose destruction ends the connection.
  QObject::connect(menu->actions().front(), &QAction::triggered, menuBar,
                   [&host, menuBar] { host.ShowAbout(menuBar->window()); });
}

QLabel* MakeBanner(QWidget* parent, const forms::Control& control) {
  auto* banner = new QLabel(QString::fromLatin1(control.caption.c_str()), parent);
  PlaceControl(banner, control);
  banner->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  banner->setWordWrap(true);
  return banner;
}

}  // namespace hb::ui
