// AddAboutMenu and MakeBanner.
#include "ui/shared_controls.h"

#include <QLabel>
#include <QMenuBar>

#include "app/version.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"

namespace hb::ui {

void AddAboutMenu(QMenuBar* menuBar, ProgramHost& host) {
  QMenu* aboutMenu = menuBar->addMenu(QStringLiteral("About"));
  aboutMenu->setObjectName(QStringLiteral("aboutMenu"));
  QAction* aboutItem = aboutMenu->addAction(QString::fromLatin1(kAboutCaption));
  aboutItem->setObjectName(QStringLiteral("aboutItem"));
  QObject::connect(aboutItem, &QAction::triggered, menuBar, [&host] { host.ShowAbout(); });
}

QLabel* MakeBanner(QWidget* parent, double points) {
  auto* banner = new QLabel(QString::fromLatin1(kBanner), parent);
  banner->setObjectName(QStringLiteral("bannerLabel"));
  banner->setFont(ClassicFont(points, true));
  banner->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  banner->setWordWrap(true);
  return banner;
}

}  // namespace hb::ui
