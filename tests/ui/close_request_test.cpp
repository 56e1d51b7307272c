// Close requests from the window manager: the splash and the progress window cannot be closed by
// the user (they have no close box, but a window manager may send Alt+F4 anyway).
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "demo_folders.h"
#include "platform/native_file_system.h"
#include "scripted_message_boxer.h"
#include "ui/program.h"
#include "ui/progress_window.h"
#include "ui/splash_window.h"

using hb::test::DemoFolders;
using hb::test::ScriptedMessageBoxer;
using hb::ui::Program;

class CloseRequestTest : public QObject {
  Q_OBJECT

 private slots:
  void ClosingTheSplashStillLeadsToTheNextWindow();
  void TheProgressWindowStaysOpen();
};

void CloseRequestTest::ClosingTheSplashStillLeadsToTheNextWindow() {
  DemoFolders folders(false);
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  ScriptedMessageBoxer boxer;
  Program program(*fs, boxer, 200);
  program.Start();
  QPointer<hb::ui::SplashWindow> splash = program.splashWindow();
  QVERIFY(splash != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(splash));
  QVERIFY(!splash->close());  // what Alt+F4 asks of it
  QVERIFY(splash->isVisible());
  QVERIFY(splash->StartUpTimer()->isActive());
  // The start-up routine still runs and the first-run settings window comes.
  QTRY_VERIFY(program.settingsWindow() != nullptr);
  QTRY_VERIFY(splash == nullptr);
}

void CloseRequestTest::TheProgressWindowStaysOpen() {
  hb::ui::ProgressWindow progress;
  progress.show();
  QVERIFY(QTest::qWaitForWindowExposed(&progress));
  QVERIFY(!progress.close());
  QVERIFY(progress.isVisible());
  progress.hide();  // how the program ends it
  QVERIFY(!progress.isVisible());
}

QTEST_MAIN(CloseRequestTest)
#include "close_request_test.moc"
