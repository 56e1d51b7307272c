// The selection window with the demo loaded: removals through the windows, the progress
// window's states, commands held off while the list is rebuilt, the emptying menus, the same
// result on disk as hbroom for the same variant, and titles beyond ASCII.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>

#include "cli/hbroom.h"
#include "demo_hangar.h"
#include "forms/program_forms.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"
#include "support/code_page_override.h"
#include "support/temp_tree.h"
#include "ui/demo_folders.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/scripted_message_boxer.h"
#include "ui/selection_run.h"

using hb::test::DemoFolders;
using hb::test::ListLines;
using Run = hb::test::SelectionRun;

namespace {

// Works the selection window as a user would, with clicks, menu actions and keys, and checks the
// outcome in three places: the boxes the scripted boxer recorded, the progress window's repaints
// and the files on disk. A hangar test builds DemoFolders first and the Run after it, and with one
// exception loads the window through Open(). A click on REMOVE returns only when the removal and
// the rebuild of the list are over, so checks can follow it directly; whatever has to happen in
// between is queued from the boxer's onShow. The tests of message texts and of real dialogs need
// no hangar.
QString Q(const char* text) {
  // Each byte becomes one character, so this suits plain single-byte texts; a UTF-8 sequence would
  // come out as several characters.
  return QString::fromLatin1(text);
}

// What the user sees of the progress window, from the paint events of its controls: a line
// only appears when the control was actually repainted with that content.
class ProgressWatcher : public QObject {
 public:
  // A filter on the application sees the events of all its widgets, so the watcher can be in place
  // before the progress window exists. It needs a running QApplication, and has to be built before
  // the operation it is to record.
  ProgressWatcher() { qApp->installEventFilter(this); }
  ~ProgressWatcher() override { qApp->removeEventFilter(this); }

  // "show: STATUS | ITEM | VALUE/MAX" when ProgressWindow appears, "status: TEXT" and "bar:
  // VALUE/MAX" as they are repainted, "close: VALUE/MAX" when it goes; repeats of one line are
  // dropped.
  QStringList lines;

  // The lines that start with one of `prefixes`.
  QStringList Only(const QStringList& prefixes) const {
    QStringList out;
    for (const QString& line : lines) {
      // The initial texts are in the "show" line; their first paints add nothing.
      if (line == QStringLiteral("status: -None-")) {
        continue;
      }
      for (const QString& prefix : prefixes) {
        if (line.startsWith(prefix)) {
          out << line;
          // One matching prefix is enough; going on could add the same line twice when two
          // prefixes fit it.
          break;
        }
      }
    }
    return out;
  }

 protected:
  // Only looks on: each path returns false, so the event goes on to its widget and the windows
  // behave as they would without the watcher.
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(object);
    // An application-wide filter also gets events for objects that are not widgets, which the cast
    // turns into null. Other event types are dropped early because this runs for every event of
    // the program.
    if (widget == nullptr ||
        (type != QEvent::Paint && type != QEvent::Show && type != QEvent::Hide)) {
      return false;
    }
    QWidget* window = widget->window();
    // Paints count for any control inside the progress window, but Show and Hide only for the
    // window itself, as its children get such events of their own when it appears or goes.
    if (window->objectName() != "ProgressWindow" || (type != QEvent::Paint && widget != window)) {
      return false;
    }
    auto* bar = window->findChild<QProgressBar*>("progressBar");
    auto barText = [bar] { return QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum()); };
    if (widget == window && event->type() == QEvent::Show) {
      // The filter runs before the widget handles the event, so this line holds the texts and the
      // bar as they stand when the window appears, ahead of its first paint.
      Add(QStringLiteral("show: %1 | %2 | %3")
              .arg(window->findChild<QLabel*>("statusLabel")->text(),
                   window->findChild<QLabel*>("currentItemLabel")->text(), barText()));
    } else if (widget == window && event->type() == QEvent::Hide) {
      Add("close: " + barText());
    } else if (event->type() == QEvent::Paint && widget->objectName() == "statusLabel") {
      // The cast rests on the name: the control called statusLabel is a QLabel, as the lookup for
      // the "show" line also takes it to be.
      Add("status: " + static_cast<QLabel*>(widget)->text());
    } else if (event->type() == QEvent::Paint && widget == bar) {
      Add("bar: " + barText());
    }
    return false;
  }

 private:
  void Add(const QString& line) {
    // Only the line just before is compared. Two paints of "bar: 3/7" in a row give one line,
    // while "status: A", "bar: 3/7", "status: A" keeps all three, so the order of changes is not
    // lost.
    if (lines.isEmpty() || lines.last() != line) {
      lines << line;
    }
  }
};

// Keeps the order of DemoTitles(), which the window's list has to show as well, since the results
// are compared element by element. Titles are matched whole: taking out "Heron Amphibian Floats"
// leaves "Heron Amphibian" in. An empty argument gives the full list.
QStringList DemoTitlesWithout(const QStringList& removed) {
  QStringList titles;
  for (const std::string& title : demo::DemoTitles()) {
    if (!removed.contains(QString::fromStdString(title))) {
      titles << QString::fromStdString(title);
    }
  }
  return titles;
}

// Takes the topmost row with that title and makes it current, which also selects it in place of
// any earlier choice, like a plain click. If there is no such row the test is marked failed, but
// only this helper returns, so the caller runs on.
void Select(hb::ui::SelectionWindow* window, const QString& title) {
  const QModelIndex found = hb::test::FindRow(window, title);
  QVERIFY(found.isValid());
  hb::test::AircraftList(window)->setCurrentIndex(found);
}

// The titles of the selected rows, top to bottom.
QStringList SelectedTitles(hb::ui::SelectionWindow* window) {
  QModelIndexList rows = hb::test::AircraftList(window)->selectionModel()->selectedRows();
  // selectedRows() promises no order, so a choice made from the bottom up could come back
  // reversed. Model indexes of one list sort by row.
  std::sort(rows.begin(), rows.end());
  QStringList titles;
  for (const QModelIndex& row : rows) {
    titles << row.data().toString();
  }
  return titles;
}

// The boxer says No to whatever is not scripted, so this line turns up after each load or rebuild
// whose sweep question a test leaves alone. Open() forgets the one from start-up.
const QString kSweepNo = "ask: " + hb::ui::ShownText(hb::kAskSweep) + " -> No";

}  // namespace

// Qt Test runs a slot once, unless a slot of the same name with _data exists: then it runs once
// for each row added there, and QFETCH reads that row's columns by name.
class SelectionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void RemovalsThroughTheWindows();
  void CommandsAreHeldOffWhileTheListIsRebuilt();
  void EmptyingTheWorkingFolders();
  void WhatABuildCouldNotReadIsToldOnce();
  void TheSweepCountsWhatItMovedAndAFilterThatHidesAllSaysSo();
  void TheHangarCheckNarrowsTheListToItsFindings();
  void SameResultAsTheCommandLine_data();
  void SameResultAsTheCommandLine();
  void DetailsOfTheMessageBoxes_data();
  void DetailsOfTheMessageBoxes();
  void RealMessageBoxes_data();
  void RealMessageBoxes();
  void ClosedWhileTheListIsRebuilt();
  void AccentedTitlesShowAsWritten();
  void LinesChosenWithTheKeyboardGoTogether_data();
  void LinesChosenWithTheKeyboardGoTogether();
  void CtrlASelectsWhatTheFilterShowsAndAFilterKeepsWhatItShows();
};

void SelectionWindowTest::RemovalsThroughTheWindows() {
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  // Every change painted as it comes, so that the paints tell the order of the phases; at the
  // usual rate, phases shorter than a repaint interval are drawn together.
  run.program->frontend().limiter().SetInterval(std::chrono::milliseconds(0));
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  const std::string heron =
      hb::JoinPath(hb::JoinPath(folders.sim(), "Aircraft"), "Heron_Amphibian");
  const std::string falcon =
      hb::JoinPath(hb::JoinPath(folders.sim(), "Aircraft"), "Falcon_Trainer");

  // A variant that leaves another one in its folder: six phases, the folder stays.
  ProgressWatcher watcher;
  // The watcher was made after Open(), so the progress window of the first load is not among its
  // lines.
  Select(selectionWindow, "Heron Amphibian Floats");
  // Read before the click: the rebuild after the removal takes this row and its tooltip away.
  const QString toolTip = selectionWindow->findChild<QListView*>("aircraftList")
                              ->currentIndex()
                              .data(Qt::ToolTipRole)
                              .toString();
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  QCOMPARE(run.boxer.Lines(),
           QStringList({"ask: " + Q(hb::texts::kConfirmRemoval) + " -> Yes",
                        "inform: " + Q(hb::texts::kRemovalCompleted), kSweepNo}));
  // Questions during an operation stand over the progress window.
  QCOMPARE(run.boxer.Owners(),
           QStringList({"SelectionWindow", "SelectionWindow", "ProgressWindow"}));
  // The confirmation shows its plan behind "Show Details...", and under its question the
  // variant, where it is written (its tooltip) and what its removal frees.
  QVERIFY(!run.boxer.Requests().front().detailedText.isEmpty());
  const QStringList shown = run.boxer.Requests().front().informativeText.split('\n');
  // Checked first, because at(1) and at(2) below need all three lines to be there.
  QCOMPARE(shown.size(), 3);
  QCOMPARE(shown.at(0), QStringLiteral("Heron Amphibian Floats"));
  QVERIFY(!toolTip.isEmpty());
  // The tooltip tells the same two: the place, then the figure.
  QCOMPARE(shown.at(1) + "\n" + shown.at(2), toolTip);
  QVERIFY2(QRegularExpression("^Removing frees [0-9.]+ (bytes|KB|MB) \\([0-9]+ files?\\)$")
               .match(shown.at(2))
               .hasMatch(),
           qPrintable(shown.at(2)));
  // "bar" lines are left out, as only the phases matter here. The removal closes at 6/7 because
  // the seventh step, deleting the folder, does not apply while another variant lives in it.
  QCOMPARE(watcher.Only({"show", "status", "close"}),
           QStringList({"show: -None- | -None- | 0/100", "status: Gathering Information",
                        "status: Creating Temp Folders", "status: Getting Aircraft's Data",
                        "status: Searching Shared Files", "status: Deleting Gauges Files",
                        "status: Deleting Aircraft's Files", "close: 6/7",
                        // The rebuild starts from the initial texts again.
                        "show: -None- | -None- | 0/100", "status: Getting Aircrafts and Panels",
                        "close: 2/2"}));
  QCOMPARE(ListLines(selectionWindow), DemoTitlesWithout({"Heron Amphibian Floats"}));
  // With no row selected after the rebuild, a second click on REMOVE cannot take a neighbouring
  // aircraft by accident.
  QVERIFY(hb::test::AircraftList(selectionWindow)->selectionModel()->selectedIndexes().isEmpty());
  // The remaining variant still needs the shared aircraft.cfg; only the texture and sound folders
  // of the removed one go.
  QVERIFY(std::filesystem::exists(hb::JoinPath(heron, "aircraft.cfg")));
  QVERIFY(!std::filesystem::exists(hb::JoinPath(heron, "texture.floats")));
  QVERIFY(!std::filesystem::exists(hb::JoinPath(heron, "sound.floats")));

  // The only variant of its folder: the seventh phase removes the folder.
  watcher.lines.clear();
  // Forgets the boxes so far. No answer is scripted again, so the next removal counts on the
  // earlier Yes still being in force after Clear().
  run.boxer.Clear();
  Select(selectionWindow, "Falcon Trainer");
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  // Two windows closed: the removal with all seven steps done, then the rebuild with both of its
  // own.
  QCOMPARE(watcher.Only({"close"}), QStringList({"close: 7/7", "close: 2/2"}));
  QVERIFY(watcher.lines.contains("status: Deleting Aircraft's Folder"));
  QVERIFY(!std::filesystem::exists(falcon));
  QCOMPARE(ListLines(selectionWindow),
           DemoTitlesWithout({"Heron Amphibian Floats", "Falcon Trainer"}));
  const std::string backups = hb::JoinPath(folders.work(), "Temp_Path");
  // The removed files are not simply gone: their backups lie under the working folder.
  QVERIFY(!hb::test::ReadTree(backups).empty());

  // Nothing selected: it says so, and nothing else happens. Answering No: only the cancel
  // message.
  run.boxer.Clear();
  watcher.lines.clear();
  // The rebuild left no row selected, so this click has nothing to work on.
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  QCOMPARE(run.boxer.Lines(), QStringList({"inform: " + Q(hb::forms::kNothingSelected)}));
  QVERIFY(watcher.lines.isEmpty());
  run.boxer.Clear();
  // Same key as the Yes given at the top of the test, so this No replaces it.
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), false);
  Select(selectionWindow, "Pelican Glider");
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  // The exact list also shows that no sweep question followed: a cancelled removal rebuilds
  // nothing.
  QCOMPARE(run.boxer.Lines(), QStringList({"ask: " + Q(hb::texts::kConfirmRemoval) + " -> No",
                                           "inform: " + Q(hb::texts::kCancelled)}));
  QVERIFY(watcher.lines.isEmpty());
}

void SelectionWindowTest::CommandsAreHeldOffWhileTheListIsRebuilt() {
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  auto* removeButton = selectionWindow->findChild<QPushButton*>("removeButton");
  auto* emptyTempFolder = selectionWindow->findChild<QAction*>("emptyTempFolderItem");
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  // Scripted although the question must not come up: if the blocked command got through, it would
  // run to the end and leave its lines in the record compared below.
  run.boxer.Answer(Q(hb::texts::kAskEmptyTemp), true);

  // Right after the completion message the list is rebuilt; the walk lets events through,
  // and the user clicks again.
  QStringList seen;
  run.boxer.onShow = [&](const hb::ui::MessageRequest& request) {
    if (request.text != Q(hb::texts::kRemovalCompleted)) {
      return;
    }
    // onShow runs while the completion box is still up and no build has started. Queued with a
    // zero delay, the lambda waits until events are next processed, which happens inside the walk
    // of the rebuild. It may use the test's locals by reference because the outer click() has not
    // returned by then.
    QTimer::singleShot(0, [&] {
      // Busy() is formatted as a number, so a running build reads "1". This line proves that the
      // clicks below fell into the rebuild and not after it.
      seen << QStringLiteral("build running: %1").arg(selectionWindow->Busy());
      seen << QStringLiteral("button enabled: %1, menu enabled: %2")
                  .arg(removeButton->isEnabled())
                  .arg(emptyTempFolder->isEnabled());
      // Both calls respect the enabled state: click() on a disabled button and trigger() on a
      // disabled action do nothing.
      removeButton->click();
      emptyTempFolder->trigger();
    });
  };
  Select(selectionWindow, "Skylark 150 Blue");
  removeButton->click();

  // Exactly two entries: the lambda ran once, during the build, with both commands switched off.
  QCOMPARE(seen, QStringList({"build running: 1", "button enabled: 0, menu enabled: 0"}));
  QCOMPARE(run.boxer.Lines(),
           QStringList({"ask: " + Q(hb::texts::kConfirmRemoval) + " -> Yes",
                        "inform: " + Q(hb::texts::kRemovalCompleted), kSweepNo}));
  // The hold has to end with the rebuild, or the window would stay unusable.
  QVERIFY(removeButton->isEnabled() && emptyTempFolder->isEnabled());
  QCOMPARE(ListLines(selectionWindow), DemoTitlesWithout({"Skylark 150 Blue"}));
}

void SelectionWindowTest::EmptyingTheWorkingFolders() {
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  const std::string temp = hb::JoinPath(folders.work(), "Temp_Path");
  const std::string unused = hb::JoinPath(folders.work(), "Unused Gauges");
  hb::test::WriteTree(temp, {{"aircraft/old_one/aircraft.cfg", "[fltsim.0]\r\n"}});
  hb::test::WriteTree(unused, {{"old_vor.gau", "GAU"}});

  // No leaves the folder as it is and shows nothing more.
  ProgressWatcher watcher;
  // Nothing is scripted yet, so the boxer answers No.
  selectionWindow->findChild<QAction*>("emptyTempFolderItem")->trigger();
  QCOMPARE(run.boxer.Lines(), QStringList({"ask: " + Q(hb::texts::kAskEmptyTemp) + " -> No"}));
  QVERIFY(watcher.lines.isEmpty());
  // ReadTree counts folders too: "aircraft", "aircraft/old_one" and the aircraft.cfg in it make
  // three.
  QCOMPARE(hb::test::ReadTree(temp).size(), 3u);

  run.boxer.Clear();
  run.boxer.Answer(Q(hb::texts::kAskEmptyTemp), true);
  run.boxer.Answer(Q(hb::texts::kAskEmptyUnused), true);
  selectionWindow->findChild<QAction*>("emptyTempFolderItem")->trigger();
  selectionWindow->findChild<QAction*>("emptyUnusedGaugesItem")->trigger();
  QCOMPARE(run.boxer.Lines(), QStringList({"ask: " + Q(hb::texts::kAskEmptyTemp) + " -> Yes",
                                           "inform: " + Q(hb::texts::kTempEmptied),
                                           "ask: " + Q(hb::texts::kAskEmptyUnused) + " -> Yes",
                                           "inform: " + Q(hb::texts::kUnusedEmptied)}));
  // The bar stays empty and the current item keeps "-None-".
  QCOMPARE(watcher.Only({"show", "status", "close"}),
           QStringList({"show: -None- | -None- | 0/100", "status: Cleanning Temporaly Folder",
                        "close: 0/100", "show: -None- | -None- | 0/100",
                        "status: Cleanning Unused Gauges Folder", "close: 0/100"}));
  // Both working folders have lost their contents, subfolders included.
  QVERIFY(hb::test::ReadTree(temp).empty());
  QVERIFY(hb::test::ReadTree(unused).empty());
  // Emptying them does not touch the hangar, so the list still holds every demo title.
  QCOMPARE(ListLines(selectionWindow), DemoTitlesWithout({}));
}

void SelectionWindowTest::WhatABuildCouldNotReadIsToldOnce() {
  DemoFolders folders(true);
  // The lender's panel.cfg is a folder: it lends, but cannot be read.
  hb::test::WriteTree(folders.sim(), {{"Aircraft/Odd/panel/panel.cfg", "alias=Broken\\panel\r\n"},
                                      {"Aircraft/Broken/panel/panel.cfg/", ""}});
  Run run;
  // Open() would forget the boxes of the load, and those are what this test is about, so the
  // start-up is run directly.
  run.program->RunStartUpRoutine();
  // Keeps processing events until the window is there and visible or the wait runs out. The null
  // check has to come first, as the window does not exist at the beginning.
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  const QString notice = QStringLiteral(
      "inform: 1 file could not be read: what it holds may be missing from the list, and no unused "
      "gauge is moved while it stays unread.");
  // The notice comes before the sweep question, and both come once although the load has only just
  // begun to be used.
  QCOMPARE(run.boxer.Lines(), QStringList({notice, kSweepNo}));
  QVERIFY2(run.boxer.Requests().front().detailedText.contains(
               QStringLiteral("panel.cfg: Is a directory")),
           qPrintable(run.boxer.Requests().front().detailedText));

  // A command that builds nothing says nothing of it; a removal's rebuild says it again.
  run.boxer.Clear();
  hb::ui::SelectionWindow* selectionWindow = run.program->selectionWindow();
  selectionWindow->findChild<QAction*>("emptyTempFolderItem")->trigger();
  QCOMPARE(run.boxer.Lines(), QStringList({"ask: " + Q(hb::texts::kAskEmptyTemp) + " -> No"}));
  run.boxer.Clear();
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  Select(selectionWindow, "Heron Amphibian Floats");
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  // The removal adds its own question and messages, so only the notice is filtered out and
  // compared. One entry means that the rebuild told it once.
  QCOMPARE(run.boxer.Lines().filter(QStringLiteral("could not be read")), QStringList({notice}));
}

void SelectionWindowTest::TheSweepCountsWhatItMovedAndAFilterThatHidesAllSaysSo() {
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  auto* instruction = selectionWindow->findChild<QLabel*>("instructionLabel");
  // The same label carries both the usual instruction and the notice of an empty result, so the
  // usual text is kept to check that it comes back.
  const QString caption = instruction->text();
  auto* filter = selectionWindow->findChild<QLineEdit*>("filterBox");
  filter->setText(QStringLiteral("no such title"));
  // Waits while events are processed, so the label need not change within setText() itself.
  QTRY_COMPARE(instruction->text(),
               QStringLiteral("No aircraft title holds the text of the filter box."));
  filter->setText(QStringLiteral("heron"));
  QTRY_COMPARE(instruction->text(), caption);
  filter->clear();

  // Written after the load: the sweep can only find these two because the rebuild after the
  // removal reads the disk again.
  hb::test::WriteTree(folders.sim(),
                      {{"Gauges/stray_one.gau", "1"}, {"Gauges/stray_two.gau", "2"}});
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  run.boxer.Answer(Q(hb::kAskSweep), true);
  Select(selectionWindow, "Heron Amphibian Floats");
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  const QStringList moved = run.boxer.Lines().filter(QStringLiteral("Unused gauges moved"));
  // Ensures that front() below has an entry to return.
  QCOMPARE(moved.size(), 1);
  // The count is left open because the hangar may hold other unused gauges; that the two strays
  // are among those moved is checked through the details.
  QVERIFY2(
      QRegularExpression("^inform: Unused gauges moved to the Unused Gauges folder: [0-9]+\\.$")
          .match(moved.front())
          .hasMatch(),
      qPrintable(moved.front()));
  // Looks the box up by its text, since its place among the other boxes is not fixed here.
  for (const hb::ui::MessageRequest& request : run.boxer.Requests()) {
    if (request.text.startsWith(QStringLiteral("Unused gauges moved"))) {
      // One name to a line, the two strays next to each other and in order.
      QVERIFY(request.detailedText.contains(QStringLiteral("stray_one.gau\nstray_two.gau")));
    }
  }
}

void SelectionWindowTest::TheHangarCheckNarrowsTheListToItsFindings() {
  DemoFolders folders(true);
  // Built to give exactly one finding: no folder is written for model=gone, while the empty
  // texture= is served by the plain texture folder added beside it.
  hb::test::WriteTree(folders.sim(),
                      {{"Aircraft/Kite/aircraft.cfg",
                        "[fltsim.0]\r\ntitle=Broken Kite\r\nmodel=gone\r\ntexture=\r\n"},
                       {"Aircraft/Kite/texture/kite.bmp", "k"}});
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  // Kept in full, so that both the filtered and the restored lists below can be checked against
  // it.
  const QStringList everyLine = ListLines(selectionWindow);
  selectionWindow->findChild<QAction*>("checkHangarItem")->trigger();
  QCOMPARE(run.boxer.Lines(),
           QStringList({"inform: The hangar check found 1 problem (1 variant has some)."}));
  // Ends at the colon because the path that follows depends on where the demo folder lies.
  const QString finding = QStringLiteral("model=gone names a missing folder: ");
  QVERIFY2(run.boxer.Requests().back().detailedText.startsWith("Broken Kite: " + finding),
           qPrintable(run.boxer.Requests().back().detailedText));

  auto* onlyFindings = selectionWindow->findChild<QAction*>("findingsOnlyItem");
  // trigger() flips a checkable action, so this call turns the narrowing on and the next one turns
  // it off.
  onlyFindings->trigger();
  QVERIFY(onlyFindings->isChecked());
  QCOMPARE(ListLines(selectionWindow), QStringList({"Broken Kite"}));
  // The narrowed list has one line, so row 0 is the broken variant.
  const QString tip = hb::test::AircraftList(selectionWindow)
                          ->model()
                          ->index(0, 0)
                          .data(Qt::ToolTipRole)
                          .toString();
  // The leading newline shows that the finding is added as a line of its own below the usual
  // tooltip.
  QVERIFY2(tip.contains("\n" + finding), qPrintable(tip));

  // The text filter applies on top, and says so when the two leave no line.
  auto* filter = selectionWindow->findChild<QLineEdit*>("filterBox");
  auto* instruction = selectionWindow->findChild<QLabel*>("instructionLabel");
  filter->setText(QStringLiteral("heron"));
  QTRY_COMPARE(
      instruction->text(),
      QStringLiteral("No aircraft with findings has a title holding the text of the filter box."));
  QVERIFY(ListLines(selectionWindow).isEmpty());
  // Turning the findings off leaves the text filter in force: the list goes from empty to all the
  // heron lines, whether they have findings or not.
  onlyFindings->trigger();
  QVERIFY(!onlyFindings->isChecked());
  QCOMPARE(ListLines(selectionWindow),
           everyLine.filter(QStringLiteral("heron"), Qt::CaseInsensitive));
  filter->clear();
  QCOMPARE(ListLines(selectionWindow), everyLine);
}

// The flag is the answer to the gauge question. It reaches the window as a scripted answer and
// hbroom as --gauges yes or no, so both sides decide alike.
void SelectionWindowTest::SameResultAsTheCommandLine_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("gauges");
  QTest::newRow("last variant, with its gauge") << "Pelican Glider" << true;
  QTest::newRow("one livery of four") << "Skylark 150 Blue" << false;
  QTest::newRow("LF-only aircraft.cfg") << "Albatross Jet Sand" << false;
}

void SelectionWindowTest::SameResultAsTheCommandLine() {
  QFETCH(QString, title);
  QFETCH(bool, gauges);
  // Stays alive to the end of the test, because its tree is compared after the second run.
  DemoFolders windows(true);
  {
    // The block ends the windowed run before the second demo hangar is made. hbroom is given no
    // --sim below, so it works with what the latest DemoFolders has set up.
    Run run;
    hb::ui::SelectionWindow* selectionWindow = run.Open();
    run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
    run.boxer.Answer(Q(hb::texts::kAskGauges), gauges);
    Select(selectionWindow, title);
    selectionWindow->findChild<QPushButton*>("removeButton")->click();
    QVERIFY(run.boxer.Lines().contains("inform: " + Q(hb::texts::kRemovalCompleted)));
  }
  DemoFolders console(true);
  {
    std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = hb::RunHbroom(
        *fs, {"remove", title.toStdString(), "--yes", "--gauges", gauges ? "yes" : "no"}, in, out,
        err);
    // A failed command would leave a tree that is not worth comparing.
    QCOMPARE(status, 0);
  }
  // The whole hangar is compared, so a file left over or missing on either side fails the row, not
  // just one belonging to the removed variant.
  QVERIFY(hb::test::ReadTree(windows.sim()) == hb::test::ReadTree(console.sim()));
  // The records name their own times and folders; the backups must be alike.
  const auto backups =
      hb::test::WithoutRecords(hb::test::ReadTree(hb::JoinPath(windows.work(), "Temp_Path")));
  // Two empty backups would compare equal and prove nothing.
  QVERIFY(!backups.empty());
  QVERIFY(backups ==
          hb::test::WithoutRecords(hb::test::ReadTree(hb::JoinPath(console.work(), "Temp_Path"))));
}

// A summary goes to the text under the message and the lines go behind the details button. With
// neither, both stay empty.
void SelectionWindowTest::DetailsOfTheMessageBoxes_data() {
  QTest::addColumn<QString>("summary");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("informative");
  QTest::addColumn<QString>("detailed");
  QTest::newRow("none") << "" << QStringList() << ""
                        << "";
  QTest::newRow("skipped operations")
      << "2 operations failed." << QStringList({"delete a.gau: read-only", "copy b.air: denied"})
      << "2 operations failed."
      << "delete a.gau: read-only\ncopy b.air: denied";
  QTest::newRow("one skipped operation")
      << "1 operation failed." << QStringList({"delete a: busy"}) << "1 operation failed."
      << "delete a: busy";
  // Without a summary the details are expected to end in a newline; in the rows with a summary
  // they do not.
  QTest::newRow("a plan") << "" << QStringList({"Backed up, then deleted:", "  texture.floats"})
                          << ""
                          << "Backed up, then deleted:\n  texture.floats\n";
}

void SelectionWindowTest::DetailsOfTheMessageBoxes() {
  QFETCH(QString, summary);
  QFETCH(QStringList, lines);
  QFETCH(QString, informative);
  QFETCH(QString, detailed);
  // The columns are Qt types, while MessageDetail holds standard strings, so the lines are
  // converted one at a time and keep their order.
  hb::MessageDetail detail{summary.toStdString(), {}};
  for (const QString& line : lines) {
    detail.lines.push_back(line.toStdString());
  }
  const hb::ui::MessageRequest request = hb::ui::MakeMessageRequest(
      hb::MessageKind::kInformation, "Remove process completed.", detail, nullptr);
  QCOMPARE(request.text, QStringLiteral("Remove process completed."));
  QCOMPARE(request.informativeText, informative);
  QCOMPARE(request.detailedText, detailed);
}

// `seen` is the window title, the icon and the sorted button names, joined by " | ". `consent` is
// what Show() has to return: true for Yes on a question, false for No and for boxes that offer
// only OK.
void SelectionWindowTest::RealMessageBoxes_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("clickYes");
  QTest::addColumn<QString>("seen");
  QTest::addColumn<bool>("consent");
  const QString title = "Hangarbroom v5.0 - Message";
  QTest::newRow("question, Yes") << int(hb::MessageKind::kQuestion) << true
                                 << title + " | no icon | No, Show Details..., Yes" << true;
  QTest::newRow("question, No") << int(hb::MessageKind::kQuestion) << false
                                << title + " | no icon | No, Show Details..., Yes" << false;
  QTest::newRow("information") << int(hb::MessageKind::kInformation) << false
                               << title + " | information | OK, Show Details..." << false;
  QTest::newRow("exclamation") << int(hb::MessageKind::kExclamation) << false
                               << title + " | exclamation | OK, Show Details..." << false;
  QTest::newRow("critical") << int(hb::MessageKind::kCritical) << false
                            << title + " | critical | OK, Show Details..." << false;
}

// Here a real dialog is shown, and Show() does not return until it is answered. The answering code
// therefore has to be queued beforehand and runs inside the dialog's own event loop.
void SelectionWindowTest::RealMessageBoxes() {
  QFETCH(int, kind);
  QFETCH(bool, clickYes);
  QFETCH(QString, seen);
  QFETCH(bool, consent);
  QString shown;
  QString texts;
  // A std::function and not `auto`, because the lambda has to name itself to queue another try.
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The dialog may not be up when the timer first fires. Without the retry nobody would answer
    // it and Show() would never return.
    if (box == nullptr) {
      QTimer::singleShot(10, answer);
      return;
    }
    QStringList buttons;
    for (QAbstractButton* button : box->buttons()) {
      // Button texts can carry an & that marks the shortcut letter; without it the names compare
      // the same everywhere.
      buttons << button->text().remove('&');
    }
    // The order of dialog buttons depends on the platform's style, so the names are sorted: "No,
    // Show Details..., Yes".
    buttons.sort();
    // Indexed by QMessageBox::Icon, so the order is fixed: NoIcon is 0, Information 1, Warning 2,
    // Critical 3, Question 4. A kExclamation box thus has to come up with Warning.
    const char* icons[] = {"no icon", "information", "exclamation", "critical", "question"};
    shown = QStringLiteral("%1 | %2 | %3")
                .arg(box->windowTitle(), icons[box->icon()], buttons.join(", "));
    texts = box->text() + " / " + box->informativeText() + " / " + box->detailedText();
    // Yes if the row asks for it, otherwise No where the box offers it, otherwise OK. The click
    // closes the dialog and lets Show() return.
    box->button(clickYes                                           ? QMessageBox::Yes
                : box->standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No
                                                                   : QMessageBox::Ok)
        ->click();
  };
  QTimer::singleShot(0, answer);
  hb::ui::DialogMessageBoxer boxer;
  const bool result =
      boxer.Show(hb::ui::MakeMessageRequest(static_cast<hb::MessageKind>(kind), "Text",
                                            {"1 operation failed.", {"delete a: busy"}}, nullptr));
  QCOMPARE(shown, seen);
  // Message, summary and detail line each have to arrive in their own field of the dialog.
  QCOMPARE(texts, QStringLiteral("Text / 1 operation failed. / delete a: busy"));
  QCOMPARE(result, consent);
}

void SelectionWindowTest::ClosedWhileTheListIsRebuilt() {
  DemoFolders folders(true);
  Run run;
  // No count of boxes can be -1, so the comparison at the end fails if the end action never runs.
  qsizetype boxesAtEnd = -1;
  run.program->SetEndAction([&] { boxesAtEnd = run.boxer.Lines().size(); });
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  run.boxer.onShow = [&](const hb::ui::MessageRequest& request) {
    if (request.text == Q(hb::texts::kRemovalCompleted)) {
      // Queued, so that the close arrives during the rebuild and not while the completion box is
      // still up.
      QTimer::singleShot(0, [&] { selectionWindow->close(); });
    }
  };
  // Becomes null if the window is deleted, so the last check can accept a window that is gone as
  // well as one that is only hidden.
  QPointer<hb::ui::SelectionWindow> watched = selectionWindow;
  Select(selectionWindow, "Osprey Twin Cargo");
  selectionWindow->findChild<QPushButton*>("removeButton")->click();

  // The build ran to its end (the sweep question came), then the window closed and the run
  // ended.
  QCOMPARE(run.boxer.Lines().last(), kSweepNo);
  // Equal counts mean that no box came up after the run had ended.
  QCOMPARE(boxesAtEnd, run.boxer.Lines().size());
  QVERIFY(watched.isNull() || !watched->isVisible());
}

void SelectionWindowTest::AccentedTitlesShowAsWritten() {
  // In force before anything is loaded, so that the bytes of aircraft.cfg are read as Windows-1252
  // whatever the machine's own setting is.
  const hb::test::CodePageOverride codePage(1252);
  DemoFolders folders(true);
  // A Windows-1252 aircraft.cfg in a folder that Wine named in UTF-8.
  const std::string folder =
      hb::JoinPath(hb::JoinPath(folders.sim(), "Aircraft"), "Caravan_\xC3\xA9t\xC3\xA9");
  // The file holds one byte per accented letter, the folder name two: texture=\xE9t\xE9 has to
  // find texture.\xC3\xA9t\xC3\xA9. \x80 and \x8A are chosen because Windows-1252 makes them the
  // euro sign and S with caron, where Latin-1 has control characters.
  hb::test::WriteTree(folder,
                      {{"aircraft.cfg",
                        "[fltsim.0]\r\ntitle=Caravan \xE9t\xE9 \x80\r\ntexture=\xE9t\xE9\r\n"
                        "[fltsim.1]\r\ntitle=Caravan \x8A\r\ntexture=2\r\n"},
                       {"texture.\xC3\xA9t\xC3\xA9/a.bmp", "a"},
                       {"texture.2/b.bmp", "b"}});
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  const QStringList lines = ListLines(selectionWindow);
  // Expected as Unicode: \xE9 became U+00E9 and \x80 became U+20AC.
  QVERIFY(lines.contains(QStringLiteral(u"Caravan \u00e9t\u00e9 \u20ac")));
  QVERIFY(lines.contains(QStringLiteral(u"Caravan \u0160")));

  // The title picked in the window leads back to the variant and its folder.
  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  Select(selectionWindow, QStringLiteral(u"Caravan \u00e9t\u00e9 \u20ac"));
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  QVERIFY(run.boxer.Lines().contains("inform: " + Q(hb::texts::kRemovalCompleted)));
  // The folder is looked up under its UTF-8 name, so this fails if the removal searched for the
  // single-byte spelling. The second variant's texture.2 has to stay.
  QVERIFY(!std::filesystem::exists(hb::JoinPath(folder, "texture.\xC3\xA9t\xC3\xA9")));
  QVERIFY(std::filesystem::exists(hb::JoinPath(folder, "texture.2/b.bmp")));
  QVERIFY(!ListLines(selectionWindow).contains(QStringLiteral(u"Caravan \u00e9t\u00e9 \u20ac")));
}

// Both rows start from "Bush Kestrel Camo", which the test selects first. The expected titles are
// in list order, whatever order the keys picked them in.
void SelectionWindowTest::LinesChosenWithTheKeyboardGoTogether_data() {
  QTest::addColumn<QList<QKeyCombination>>("keys");
  QTest::addColumn<QStringList>("chosen");
  QTest::addColumn<bool>("byReturn");  // Return on the list in place of REMOVE
  QTest::newRow("Shift+Down twice")
      << QList<QKeyCombination>{Qt::ShiftModifier | Qt::Key_Down, Qt::ShiftModifier | Qt::Key_Down}
      << QStringList({"Bush Kestrel Camo", "Falcon Trainer", "Heron Amphibian"}) << false;
  // Ctrl+Down moves the caret and leaves the selection alone; Ctrl+Space adds the line under it.
  // Two steps reach "Heron Amphibian", two more pass over "Heron Amphibian Floats" and reach
  // "Osprey Twin Charter".
  QTest::newRow("Ctrl+Down, Ctrl+Space")
      << QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_Down,
                                Qt::ControlModifier | Qt::Key_Down,
                                Qt::ControlModifier | Qt::Key_Space,
                                Qt::ControlModifier | Qt::Key_Down,
                                Qt::ControlModifier | Qt::Key_Down,
                                Qt::ControlModifier | Qt::Key_Space}
      << QStringList({"Bush Kestrel Camo", "Heron Amphibian", "Osprey Twin Charter"}) << true;
}

void SelectionWindowTest::LinesChosenWithTheKeyboardGoTogether() {
  QFETCH(QList<QKeyCombination>, keys);
  QFETCH(QStringList, chosen);
  QFETCH(bool, byReturn);
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  QListView* list = hb::test::AircraftList(selectionWindow);
  Select(selectionWindow, "Bush Kestrel Camo");
  for (const QKeyCombination key : keys) {
    QTest::keyClick(list, key.key(), key.keyboardModifiers());
  }
  // Checked before the removal, so that a wrong selection is not mistaken for a wrong removal.
  QCOMPARE(SelectedTitles(selectionWindow), chosen);

  run.boxer.Answer(Q(hb::texts::kConfirmRemoval), true);
  if (byReturn) {
    QTest::keyClick(list, Qt::Key_Return);
  } else {
    selectionWindow->findChild<QPushButton*>("removeButton")->click();
  }
  QVERIFY2(run.boxer.Lines().contains("inform: " + Q(hb::texts::kRemovalCompleted)),
           qPrintable(run.boxer.Lines().join('\n')));
  // One command and one confirmation take all the chosen lines; the rest keep their order.
  QCOMPARE(ListLines(selectionWindow), DemoTitlesWithout(chosen));
}

void SelectionWindowTest::CtrlASelectsWhatTheFilterShowsAndAFilterKeepsWhatItShows() {
  DemoFolders folders(true);
  Run run;
  hb::ui::SelectionWindow* selectionWindow = run.Open();
  QListView* list = hb::test::AircraftList(selectionWindow);
  auto* filter = selectionWindow->findChild<QLineEdit*>("filterBox");
  // In the order of the list, which is not alphabetical.
  const QStringList skylarks = {"Skylark 150 Red", "Skylark 150 Blue", "Skylark 150 White",
                                "Skylark 150 Green"};
  filter->setText(QStringLiteral("skylark"));
  // Ctrl+A reaches only the rows the view holds at that moment, so the titles hidden by the filter
  // are not taken.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(SelectedTitles(selectionWindow), skylarks);

  // Every line shown again: the four stay selected. Narrowed to the titles holding "re": the
  // two of them it shows stay, with the caret on the first.
  filter->clear();
  QCOMPARE(SelectedTitles(selectionWindow), skylarks);
  // Case does not count: "Red" and "Green" hold "re", "Blue" and "White" do not. Other titles such
  // as "Bush Kestrel Camo" hold it too and are shown, but were not selected before and must not
  // become so.
  filter->setText(QStringLiteral("re"));
  QCOMPARE(SelectedTitles(selectionWindow), QStringList({"Skylark 150 Red", "Skylark 150 Green"}));
  QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Skylark 150 Red"));
  // Shift extends from the caret, as from a line clicked.
  QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
  // "Blue" and "White" are hidden, so the line below "Red" is "Green", and the extended range is
  // the same pair. A caret lost to another row would give a different one.
  QCOMPARE(SelectedTitles(selectionWindow), QStringList({"Skylark 150 Red", "Skylark 150 Green"}));

  // None of them shown: nothing stays selected, and REMOVE says so.
  filter->setText(QStringLiteral("heron"));
  // Hidden lines must not stay selected, or REMOVE would act on aircraft the user cannot see.
  QVERIFY(SelectedTitles(selectionWindow).isEmpty());
  run.boxer.Clear();
  selectionWindow->findChild<QPushButton*>("removeButton")->click();
  QCOMPARE(run.boxer.Lines(), QStringList({"inform: " + Q(hb::forms::kNothingSelected)}));
}

// Supplies main() with an application object, which the widgets and the event filter need. The moc
// output follows because the test class is defined in this .cpp.
QTEST_MAIN(SelectionWindowTest)
#include "selection_window_test.moc"
