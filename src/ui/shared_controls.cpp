// AddAboutMenu and MakeBanner.
#include "ui/shared_controls.h"

#include <QLabel>
#include <QMenuBar>

#include "app/version.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"

namespace hb::ui {

QString AccessKeyText(const char* caption) {
  QString text = QString::fromLatin1(caption);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isLetterOrNumber()) {
      text.insert(i, QLatin1Char('&'));
      break;
    }
  }
  return text;
}

void AddAboutMenu(QMenuBar* menuBar, ProgramHost& host) {
  QMenu* aboutMenu = menuBar->addMenu(AccessKeyText("About"));
  aboutMenu->setObjectName(QStringLiteral("aboutMenu"));
  QAction* aboutItem = aboutMenu->addAction(AccessKeyText(kAboutCaption));
  aboutItem->setObjectName(QStringLiteral("aboutItem"));
  QObject::connect(aboutItem, &QAction::triggered, menuBar,
                   [&host, menuBar] { host.ShowAbout(menuBar->window()); });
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
