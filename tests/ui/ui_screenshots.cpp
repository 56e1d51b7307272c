// ui-screenshots OUT_FOLDER: a PNG of each of the five windows, with the demo loaded, drawn on
// the offscreen platform, and two more of the selection window: its list narrowed by the filter
// box, and a line's tooltip. ui-screenshots --screen FILE: a PNG of the whole X display, to see
// what a running hangarbroom shows under Xvfb.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/native_file_system.h"
#include "removal/removal_texts.h"
#include "ui/demo_folders.h"
#include "ui/program.h"
#include "ui/scripted_message_boxer.h"
#include "ui/selection_run.h"

namespace {

bool Save(QWidget* window, const QString& folder, const char* name) {
  if (window == nullptr) {
    std::fprintf(stderr, "ui-screenshots: %s is not open\n", name);
    return false;
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
  if (!window->grab().save(path)) {
    std::fprintf(stderr, "ui-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

QWidget* ShownToolTip() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) {
      return top;
    }
  }
  return nullptr;
}

// `window` with the tooltip that shows over it, on one picture.
bool SaveWithToolTip(QWidget* window, const QString& folder, const char* name) {
  QWidget* tip = ShownToolTip();
  if (tip == nullptr) {
    std::fprintf(stderr, "ui-screenshots: no tooltip shows for %s\n", name);
    return false;
  }
  const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
  const QRect tipRect(tip->mapToGlobal(QPoint(0, 0)), tip->size());
  const QRect canvas = windowRect.united(tipRect);
  QPixmap picture(canvas.size());
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.drawPixmap(windowRect.topLeft() - canvas.topLeft(), window->grab());
    painter.drawPixmap(tipRect.topLeft() - canvas.topLeft(), tip->grab());
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
  if (!picture.save(path)) {
    std::fprintf(stderr, "ui-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool WaitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 500 && !ready(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return ready();
}

}  // namespace

int GrabScreen(const QString& file) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || !screen->grabWindow(0).save(file)) {
    std::fprintf(stderr, "ui-screenshots: cannot grab the screen into %s\n", qPrintable(file));
    return 1;
  }
  std::printf("%s\n", qPrintable(file));
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--screen") {
    QApplication app(argc, argv);
    return GrabScreen(QString::fromLocal8Bit(argv[2]));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: ui-screenshots OUT_FOLDER\n");
    return 2;
  }
  // Absolute, because each run below works in a folder of its own.
  const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(out);
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  bool ok = true;

  // First run: the splash, then the settings window pointed at the demo.
  {
    hb::test::DemoFolders folders(false);
    hb::test::ScriptedMessageBoxer boxer;
    hb::ui::Program program(*fs, boxer, 60 * 1000);
    program.SetEndAction([] {});
    program.Start();
    ok &= Save(program.splashWindow(), out, "form1-splash");
    program.splashWindow()->StartUpTimer()->stop();
    program.RunStartUpRoutine();
    if (program.settingsWindow() != nullptr) {
      program.settingsWindow()->OpenFolder(QString::fromStdString(folders.sim()));
    }
    ok &= Save(program.settingsWindow(), out, "form2-settings");
  }

  // Later run: the selection window, the progress window during a removal, the About window.
  {
    hb::test::DemoFolders folders(true);
    hb::test::ScriptedMessageBoxer boxer;
    hb::ui::Program program(*fs, boxer, 0);
    program.SetEndAction([] {});
    program.RunStartUpRoutine();
    ok &= WaitFor([&] {
      return program.selectionWindow() != nullptr && program.selectionWindow()->isVisible();
    });
    hb::ui::SelectionWindow* selectionWindow = program.selectionWindow();
    // Drawn as the user first sees it: active, with the keyboard on the list.
    WaitFor([&] { return selectionWindow->isActiveWindow(); });
    QListView* list = hb::test::AircraftList(selectionWindow);
    list->setCurrentIndex(hb::test::FindRow(selectionWindow, "Pelican Glider"));
    ok &= Save(selectionWindow, out, "form3-selection");

    auto* filterBox = selectionWindow->findChild<QLineEdit*>("filterBox");
    filterBox->setText("skylark");
    list->setCurrentIndex(hb::test::FindRow(selectionWindow, "Skylark 150 White"));
    ok &= Save(selectionWindow, out, "form3-filtered");
    filterBox->clear();

    // The pointer resting on a line two folders down.
    list->setCurrentIndex(hb::test::FindRow(selectionWindow, "Pelican Glider"));
    list->scrollToTop();
    const QPoint at =
        list->visualRect(hb::test::FindRow(selectionWindow, "Bush Kestrel Camo")).topLeft() +
        QPoint(40, 6);
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    WaitFor([] { return ShownToolTip() != nullptr; });
    ok &= SaveWithToolTip(selectionWindow, out, "form3-tooltip");
    list->setCurrentIndex(hb::test::FindRow(selectionWindow, "Pelican Glider"));

    boxer.Answer(QString::fromLatin1(hb::texts::kConfirmRemoval), true);
    boxer.onShow = [&](const hb::ui::MessageRequest& request) {
      if (request.text == QString::fromLatin1(hb::texts::kAskGauges)) {
        ok &= Save(program.frontend().progressWindow(), out, "form4-progress");
      }
    };
    selectionWindow->findChild<QPushButton*>("removeButton")->click();

    program.ShowAbout(selectionWindow);
    ok &= Save(program.aboutWindow(), out, "form5-about");
  }
  return ok ? 0 : 1;
}
