// ui-screenshots OUT_FOLDER: a PNG of each of the five windows, with the demo loaded, drawn on
// the offscreen platform, two more of the selection window: its list narrowed by the filter
// box, and a line's tooltip, and the real boxes of the removal's confirmation, the Temp_Path
// question, the settings window's folder warning and the word of unreadable files; and the
// selection window widened to its picture pane. ui-screenshots --screen FILE: a PNG of the whole
// X display, to see what a running hangarbroom shows under Xvfb. ui-screenshots --livery FILE:
// the thumbnail the pictures of the pane give a variant, as a 24-bit BMP.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/native_file_system.h"
#include "preview/variant_picture.h"
#include "removal/removal_texts.h"
#include "ui/demo_folders.h"
#include "ui/message_boxer.h"
#include "ui/picture_pane.h"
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

// Answers every box as `script` does; a box whose text holds one of the pictured parts is also
// shown for real, saved as a PNG, and closed on the scripted answer.
class PictureBoxer : public hb::ui::MessageBoxer {
 public:
  PictureBoxer(hb::test::ScriptedMessageBoxer& script, QString folder)
      : script_(script), folder_(std::move(folder)) {}

  void Picture(const QString& textPart, const char* name) {
    pictures_.emplace_back(textPart, name);
  }
  bool Show(const hb::ui::MessageRequest& request) override {
    const bool yes = script_.Show(request);
    for (const auto& [textPart, name] : pictures_) {
      if (request.text.contains(textPart)) {
        ok &= ShowAndSave(request, yes, name);
        break;
      }
    }
    return yes;
  }

  bool ok = true;

 private:
  bool ShowAndSave(const hb::ui::MessageRequest& request, bool yes, const char* name) {
    bool saved = false;
    // Runs in the box's own loop, once the box is up.
    QTimer::singleShot(0, [&] {
      QMessageBox* box = nullptr;
      WaitFor([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr && box->isVisible();
      });
      if (box == nullptr) {
        std::fprintf(stderr, "ui-screenshots: the box for %s does not show\n", name);
        return;
      }
      saved = Save(box, folder_, name);
      const QMessageBox::StandardButton answer = request.kind != hb::MessageKind::kQuestion
                                                     ? QMessageBox::Ok
                                                 : yes ? QMessageBox::Yes
                                                       : QMessageBox::No;
      box->button(answer)->click();
    });
    real_.Show(request);
    return saved;
  }

  hb::test::ScriptedMessageBoxer& script_;
  QString folder_;
  hb::ui::DialogMessageBoxer real_;
  std::vector<std::pair<QString, const char*>> pictures_;
};

}  // namespace

// A made-up livery for the pane to show: a white glider with a red cheat line against the sky.
QImage Livery() {
  QImage image(256, 160, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, image.height());
  sky.setColorAt(0, QColor(70, 130, 200));
  sky.setColorAt(1, QColor(190, 220, 245));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(245, 245, 245));
  painter.drawRect(QRectF(20, 74, 216, 8));                                      // wing
  painter.drawEllipse(QRectF(60, 66, 150, 24));                                  // fuselage
  painter.drawPolygon(QPolygonF({{196, 72}, {236, 40}, {244, 40}, {226, 78}}));  // fin
  painter.setBrush(QColor(200, 30, 40));
  painter.drawRect(QRectF(70, 76, 140, 3));
  painter.setBrush(QColor(60, 80, 110));
  painter.drawEllipse(QRectF(82, 68, 30, 10));  // canopy
  return image;
}

bool SaveLivery(const QString& file) {
  if (!Livery().save(file, "BMP")) {
    std::fprintf(stderr, "ui-screenshots: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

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
  if (argc == 3 && QByteArray(argv[1]) == "--livery") {
    QGuiApplication app(argc, argv);
    return SaveLivery(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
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

  // First run: the splash, then the settings window pointed at the demo, and its warning on a
  // folder without Aircraft.
  {
    hb::test::DemoFolders folders(false);
    hb::test::ScriptedMessageBoxer script;
    script.Answer(QStringLiteral("The folder "), true);
    PictureBoxer boxer(script, out);
    boxer.Picture(QStringLiteral("has no Aircraft folder"), "box-settings-folder");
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
    if (program.settingsWindow() != nullptr) {
      program.settingsWindow()->OpenFolder(QString::fromStdString(folders.work()));
      program.settingsWindow()->findChild<QPushButton*>("nextStepButton")->click();
    }
    ok &= boxer.ok && script.Lines().size() == 1;
  }

  // Later run: the selection window, the removal's confirmation and the progress window during
  // the removal, the Temp_Path question with the record it made, the About window.
  {
    hb::test::DemoFolders folders(true);
    hb::test::ScriptedMessageBoxer script;
    PictureBoxer boxer(script, out);
    boxer.Picture(QString::fromLatin1(hb::texts::kConfirmRemoval), "box-confirm-removal");
    boxer.Picture(QString::fromLatin1(hb::texts::kAskEmptyTemp), "box-empty-temp");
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

    script.Answer(QString::fromLatin1(hb::texts::kConfirmRemoval), true);
    script.onShow = [&](const hb::ui::MessageRequest& request) {
      if (request.text == QString::fromLatin1(hb::texts::kAskGauges)) {
        ok &= Save(program.frontend().progressWindow(), out, "form4-progress");
      }
    };
    selectionWindow->findChild<QPushButton*>("removeButton")->click();
    script.onShow = nullptr;
    selectionWindow->findChild<QAction*>("emptyTempFolderItem")->trigger();

    program.ShowAbout(selectionWindow);
    ok &= Save(program.aboutWindow(), out, "form5-about");
    ok &= boxer.ok;
  }

  // A hangar with a panel.cfg that cannot be read: the word of it after the build.
  {
    hb::test::DemoFolders folders(true);
    hb::test::WriteTree(folders.sim(), {{"Aircraft/Odd/panel/panel.cfg", "alias=Broken\\panel\r\n"},
                                        {"Aircraft/Broken/panel/panel.cfg/", ""}});
    hb::test::ScriptedMessageBoxer script;
    PictureBoxer boxer(script, out);
    boxer.Picture(QStringLiteral("could not be read"), "box-unreadable-files");
    hb::ui::Program program(*fs, boxer, 0);
    program.SetEndAction([] {});
    program.RunStartUpRoutine();
    ok &= WaitFor([&] {
      return program.selectionWindow() != nullptr && program.selectionWindow()->isVisible();
    });
    ok &= boxer.ok && script.Lines().size() == 2;
  }

  // Show Picture: the window widened to its pane, which shows the selected variant's thumbnail.
  {
    hb::test::DemoFolders folders(true);
    ok &= SaveLivery(
        QString::fromStdString(folders.sim() + "/Aircraft/Pelican_Glider/texture/thumbnail.bmp"));
    hb::test::ScriptedMessageBoxer script;
    hb::ui::Program program(*fs, script, 0);
    program.SetEndAction([] {});
    program.SetPictureLoader(
        [&fs](const hb::AircraftEntry& entry, const hb::PictureCancelled& cancelled) {
          return hb::LoadVariantPicture(*fs, entry, cancelled);
        });
    program.RunStartUpRoutine();
    ok &= WaitFor([&] {
      return program.selectionWindow() != nullptr && program.selectionWindow()->isVisible();
    });
    hb::ui::SelectionWindow* selectionWindow = program.selectionWindow();
    WaitFor([&] { return selectionWindow->isActiveWindow(); });
    selectionWindow->findChild<QAction*>("showPictureItem")->trigger();
    hb::test::AircraftList(selectionWindow)
        ->setCurrentIndex(hb::test::FindRow(selectionWindow, "Pelican Glider"));
    ok &= WaitFor([&] {
      const hb::ui::PicturePane* pane = selectionWindow->previewPane();
      return pane->isVisible() && (!pane->image().isNull() || !pane->text().isEmpty());
    });
    ok &= Save(selectionWindow, out, "form3-picture");
  }
  return ok ? 0 : 1;
}
