// Where windows open and the keys they answer: message boxes, the progress window and the About
// window centred on their owner, Escape closing About, the menus' access keys; and the progress
// window drawing a burst of changes at its repaint rate, its last state always shown.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "ui/demo_folders.h"
#include "ui/message_boxer.h"
#include "ui/qt_frontend.h"
#include "ui/scripted_message_boxer.h"
#include "ui/selection_run.h"
#include "ui/shared_controls.h"

using hb::test::DemoFolders;
using hb::test::SelectionRun;

namespace {

// Within a pixel each way (an odd size has no whole-pixel centre), frame or no frame: a window
// placed before the window system framed it, with no owner to learn the border from, is centred
// without one.
bool CentredOn(const QWidget* window, const QRect& area) {
  for (const QRect& rect : {window->frameGeometry(), window->geometry()}) {
    const QPoint offset = rect.center() - area.center();
    if (std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2) {
      return true;
    }
  }
  return false;
}

bool CentredOn(const QWidget* window, const QWidget* owner) {
  return CentredOn(window, owner->frameGeometry());
}

QRect Screen() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// Paints of the progress window's controls, with the text or value each showed; a repeat of the
// line before is left out (the bar repaints itself as its value changes, then once more).
class PaintLog : public QObject {
 public:
  explicit PaintLog(hb::ui::ProgressWindow* window) : window_(window) {
    window->StatusLabel()->installEventFilter(this);
    window->CurrentItemLabel()->installEventFilter(this);
    window->ProgressBar()->installEventFilter(this);
  }
  QStringList lines;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint) {
      return false;
    }
    QString line;
    if (object == window_->StatusLabel()) {
      line = "status: " + window_->StatusLabel()->text();
    } else if (object == window_->CurrentItemLabel()) {
      line = "item: " + window_->CurrentItemLabel()->text();
    } else {
      line = QStringLiteral("bar: %1/%2")
                 .arg(window_->ProgressBar()->value())
                 .arg(window_->ProgressBar()->maximum());
    }
    if (lines.isEmpty() || lines.last() != line) {
      lines << line;
    }
    return false;
  }

 private:
  hb::ui::ProgressWindow* window_;
};

}  // namespace

class WindowKeysAndPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void MessageBoxesOpenCentredOnTheirOwner_data();
  void MessageBoxesOpenCentredOnTheirOwner();
  void AQuestionTakesNoHeldOrRepeatedKey_data();
  void AQuestionTakesNoHeldOrRepeatedKey();
  void TheProgressWindowOpensCentredOnItsOwner();
  void AboutOpensOverTheSelectionWindowAndEscapeClosesIt();
  void MenusHaveAccessKeysAndKeepTheirText();
  void ProgressChangesAreDrawnAtTheRepaintRate();
};

void WindowKeysAndPlacementTest::MessageBoxesOpenCentredOnTheirOwner_data() {
  QTest::addColumn<bool>("ownerShown");
  QTest::newRow("over its owner") << true;
  // A box of the first load, whose window is not shown yet.
  QTest::newRow("owner not shown yet: the screen's middle") << false;
}

void WindowKeysAndPlacementTest::MessageBoxesOpenCentredOnTheirOwner() {
  QFETCH(bool, ownerShown);
  QWidget owner;
  owner.setGeometry(60, 40, 500, 420);
  if (ownerShown) {
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
  }
  bool centred = false;
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(10, answer);
      return;
    }
    centred = ownerShown ? CentredOn(box, &owner) : CentredOn(box, Screen());
    box->button(QMessageBox::Ok)->click();
  };
  QTimer::singleShot(0, answer);
  hb::ui::DialogMessageBoxer boxer;
  boxer.Show(hb::ui::MakeMessageRequest(hb::MessageKind::kInformation,
                                        "A message long enough to widen its box somewhat", {},
                                        &owner));
  QVERIFY(centred);
}

void WindowKeysAndPlacementTest::AQuestionTakesNoHeldOrRepeatedKey_data() {
  QTest::addColumn<bool>("heldThroughOpening");
  QTest::newRow("a burst of repeats as it opens") << false;
  QTest::newRow("a key down before it opened, let go in it") << true;
}

void WindowKeysAndPlacementTest::AQuestionTakesNoHeldOrRepeatedKey() {
  QFETCH(bool, heldThroughOpening);
  QWidget owner;
  owner.setGeometry(60, 40, 500, 420);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  hb::ui::DialogMessageBoxer boxer;
  if (heldThroughOpening) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&owner, &press);
  }
  bool openAfterHeldKey = false;
  std::function<void()> hold = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(10, hold);
      return;
    }
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    // A key down before the box opened reaches it as a press of its own (a queued one, or a
    // keyboard that does not mark its repeats), then as its release.
    const int presses = heldThroughOpening ? 1 : 30;
    for (int i = 0; i < presses; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                      !heldThroughOpening);
      QApplication::sendEvent(target, &press);
    }
    if (heldThroughOpening) {
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
    openAfterHeldKey = box->isVisible();
    // A key pressed while the box is open still answers it, with its default button.
    QTest::keyClick(target, Qt::Key_Return);
  };
  QTimer::singleShot(0, hold);
  const bool yes = boxer.Show(hb::ui::MakeMessageRequest(
      hb::MessageKind::kQuestion, "Confirm to delete the selected aircraft's files?", {}, &owner));
  QVERIFY(openAfterHeldKey);
  QVERIFY(yes);
}

void WindowKeysAndPlacementTest::TheProgressWindowOpensCentredOnItsOwner() {
  DemoFolders folders(true);
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  window->move(70, 50);
  QTRY_COMPARE(window->pos(), QPoint(70, 50));
  hb::ui::QtFrontend& frontend = run.program->frontend();
  frontend.ShowProgress();
  QVERIFY(CentredOn(frontend.progressWindow(), window));
  frontend.CloseProgress();

  // With its owner not yet shown (the first load), on the middle of the screen.
  window->hide();
  frontend.ShowProgress();
  QVERIFY(CentredOn(frontend.progressWindow(), Screen()));
  frontend.CloseProgress();
}

void WindowKeysAndPlacementTest::AboutOpensOverTheSelectionWindowAndEscapeClosesIt() {
  DemoFolders folders(true);
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  window->move(200, 150);
  QTRY_COMPARE(window->pos(), QPoint(200, 150));
  window->findChild<QAction*>("aboutItem")->trigger();
  hb::ui::AboutWindow* about = run.program->aboutWindow();
  QVERIFY(about != nullptr && about->isVisible());
  QVERIFY(CentredOn(about, window));

  QTest::keyClick(about, Qt::Key_Escape);
  QTRY_VERIFY(run.program->aboutWindow() == nullptr || !run.program->aboutWindow()->isVisible());
  QVERIFY(window->isVisible());
}

void WindowKeysAndPlacementTest::MenusHaveAccessKeysAndKeepTheirText() {
  DemoFolders folders(true);
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  QStringList menus;
  for (QAction* menuAction : window->findChild<QMenuBar*>()->actions()) {
    QStringList line = {menuAction->text()};
    for (QAction* item : menuAction->menu()->actions()) {
      line << item->text();
    }
    menus << line.join(" > ");
  }
  QCOMPARE(menus, QStringList({"&Temporaly_Folder > &Empty Folder",
                               "&Unused_Gauges_Folder > &Empty Folder",
                               "&Restore > &Restore a removed aircraft...",
                               "&Settings > &Simulator folder... > Show &Picture",
                               "&About > &About Hangarbroom v5.0",
                               "&Check > &Check Hangar > &Show Only Variants With Findings",
                               "&List > Sort by &space freed"}));
  QCOMPARE(QKeySequence::mnemonic(menus.at(1).section(" > ", 0, 0)),
           QKeySequence(Qt::ALT | Qt::Key_U));
  // A caption's own "&" is no access key and still shows.
  QCOMPARE(hb::ui::AccessKeyText("R&D"), QStringLiteral("&R&&D"));
  QCOMPARE(hb::ui::AccessKeyText("--"), QStringLiteral("--"));
}

void WindowKeysAndPlacementTest::ProgressChangesAreDrawnAtTheRepaintRate() {
  hb::test::ScriptedMessageBoxer boxer;
  hb::ui::QtFrontend frontend(boxer);
  auto now = std::chrono::steady_clock::now();
  frontend.limiter().SetClock([&now] { return now; });
  frontend.ShowProgress();
  PaintLog log(frontend.progressWindow());

  // A burst inside one interval: nothing drawn yet.
  frontend.SetProgressRange(0, 300);
  for (int i = 1; i <= 300; ++i) {
    frontend.SetCurrentItem("/Aircraft/Folder_" + std::to_string(i) + "/");
    frontend.StepProgress();
  }
  QCOMPARE(log.lines, QStringList());
  // The next change after the interval draws the burst's outcome with it.
  now += std::chrono::milliseconds(40);
  frontend.SetStatus("Phase two");
  QCOMPARE(log.lines,
           QStringList({"bar: 300/300", "status: Phase two", "item: /Aircraft/Folder_300/"}));

  // A message box stands over what the operation has reached.
  log.lines.clear();
  frontend.SetCurrentItem("/Aircraft/Before_The_Box/");
  QStringList seenUnderTheBox;
  boxer.onShow = [&](const hb::ui::MessageRequest&) { seenUnderTheBox = log.lines; };
  frontend.Ask("Go on?");
  QCOMPARE(seenUnderTheBox, QStringList({"item: /Aircraft/Before_The_Box/"}));

  // A change left undrawn is drawn once the interval is over, when events are let through.
  log.lines.clear();
  frontend.SetCurrentItem("/Aircraft/Last_Folder/");
  QTest::qWait(100);
  QCOMPARE(log.lines, QStringList({"item: /Aircraft/Last_Folder/"}));

  // The final state is drawn before the window goes.
  log.lines.clear();
  frontend.SetCurrentItem("");
  frontend.SetStatus("Done");
  frontend.CloseProgress();
  QCOMPARE(log.lines, QStringList({"status: Done", "item: "}));
}

QTEST_MAIN(WindowKeysAndPlacementTest)
#include "window_keys_and_placement_test.moc"
