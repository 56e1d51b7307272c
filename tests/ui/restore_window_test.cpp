// The Restore window on the offscreen platform: the records newest first, the selected one
// restored through the window with the list rebuilt, a conflict reported with nothing changed,
// and a removal cut short finished at start-up.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <sstream>

#include "cli/hbroom.h"
#include "demo_hangar.h"
#include "platform/native_file_system.h"
#include "support/failing_file_system.h"
#include "support/temp_tree.h"
#include "ui/demo_folders.h"
#include "ui/restore_window.h"
#include "ui/selection_run.h"

using hb::test::DemoFolders;
using hb::test::ListLines;
using hb::test::SelectionRun;

namespace {

// Makes removals with the hbroom command on a demo hangar, then opens the program on the same
// folders and works its record list by row and button. Whole-tree snapshots from ReadTree, taken
// between the steps, are the yardstick for each undo. SelectionRun takes no path, so DemoFolders
// has to be built before it, and the boxer's answers have to be scripted before the click or the
// start-up that asks for them.
void Remove(hb::FileSystem& fs, const DemoFolders& folders, const std::string& title) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // Nothing can be read from `in`, so --yes and --gauges settle the questions beforehand. A
  // mismatch marks the test failed but returns only from this helper.
  QCOMPARE(hb::RunHbroom(fs, {"remove", "--sim", folders.sim(), "--yes", "--gauges", "no", title},
                         in, out, err),
           0);
}

void Remove(const DemoFolders& folders, const std::string& title) {
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  Remove(*fs, folders, title);
}

// The lines of the record list, each record's time as "<time>".
QStringList RecordLines(hb::ui::RestoreWindow* window) {
  static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
  QStringList lines;
  auto* list = window->findChild<QListWidget*>("recordList");
  for (int i = 0; i < list->count(); ++i) {
    // text() hands back a copy, so masking the time leaves the item on screen as it is.
    lines << list->item(i)->text().replace(time, QStringLiteral("<time>"));
  }
  return lines;
}

hb::ui::RestoreWindow* OpenRestoreWindow(hb::ui::SelectionWindow* window) {
  // trigger() runs directly connected slots before it returns, so the window can be fetched at
  // once.
  window->findChild<QAction*>("restoreItem")->trigger();
  return window->restoreWindow();
}

}  // namespace

// Each slot builds its own folders and run, so the tests do not depend on their order.
class RestoreWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ListsNewestFirstAndRestoresTheSelectedOne();
  void AConflictIsReportedAndNothingChanges();
  void ARemovalCutShortIsFinishedAtStartUp();
};

void RestoreWindowTest::ListsNewestFirstAndRestoresTheSelectedOne() {
  DemoFolders folders(true);
  // The first walk gives LF-only aircraft.cfg files their CR LF: the state a removal starts from.
  {
    std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(hb::RunHbroom(*fs, {"inventory", "--sim", folders.sim()}, in, out, err), 0);
  }
  // Taken after the walk: an earlier snapshot would hold the old line ends and fail the last
  // comparison.
  const auto before = hb::test::ReadTree(folders.sim());
  const std::vector<std::string> titles = demo::DemoTitles();
  Remove(folders, titles[0]);
  // The hangar without titles[0] only: undoing the later removal has to land exactly here.
  const auto afterFirst = hb::test::ReadTree(folders.sim());
  Remove(folders, titles.back());
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  QVERIFY(!ListLines(window).contains(QString::fromStdString(titles[0])));

  hb::ui::RestoreWindow* restore = OpenRestoreWindow(window);
  QVERIFY(restore != nullptr && restore->isVisible());
  QCOMPARE(RecordLines(restore),
           QStringList({QString::fromStdString(titles.back()) + "  -  removed <time>",
                        QString::fromStdString(titles[0]) + "  -  removed <time>"}));
  // This one Yes serves all restores in the test, since answers are kept by the start of the
  // question.
  run.boxer.Answer(QStringLiteral("Do you want to restore the removed aircraft?"), true);
  restore->findChild<QListWidget*>("recordList")->setCurrentRow(0);
  restore->findChild<QPushButton*>("restoreButton")->click();

  QVERIFY(run.boxer.Lines().contains("inform: Restore process completed."));
  QVERIFY(hb::test::ReadTree(folders.sim()) == afterFirst);
  QVERIFY(ListLines(window).contains(QString::fromStdString(titles.back())));
  // The removal undone is gone from the list; its restore may be undone in turn.
  QCOMPARE(RecordLines(restore),
           QStringList(
               {QString::fromStdString(titles.back()) + "  -  put back <time> (removes it again)",
                QString::fromStdString(titles[0]) + "  -  removed <time>"}));

  // Undoing that restore removes the variant again, and is asked and labelled so (its removal
  // stands again beside it); undoing that in turn puts it back.
  run.boxer.Answer(QStringLiteral("Do you want to remove the restored aircraft again?"), true);
  // Row 0 is now the restore itself, as the newest record.
  restore->findChild<QListWidget*>("recordList")->setCurrentRow(0);
  restore->findChild<QPushButton*>("restoreButton")->click();
  QVERIFY(!ListLines(window).contains(QString::fromStdString(titles.back())));
  QCOMPARE(RecordLines(restore),
           QStringList({QString::fromStdString(titles.back()) + "  -  removed again <time>",
                        QString::fromStdString(titles.back()) + "  -  removed <time>",
                        QString::fromStdString(titles[0]) + "  -  removed <time>"}));
  restore->findChild<QListWidget*>("recordList")->setCurrentRow(0);
  restore->findChild<QPushButton*>("restoreButton")->click();
  QVERIFY(hb::test::ReadTree(folders.sim()) == afterFirst);
  // Keeps the questions that mention aircraft: three clicks so far, three questions, each worded
  // by what that undo does.
  QCOMPARE(run.boxer.Lines().filter(QRegularExpression("^ask: .* aircraft")),
           QStringList({"ask: Do you want to restore the removed aircraft? -> Yes",
                        "ask: Do you want to remove the restored aircraft again? -> Yes",
                        "ask: Do you want to restore the removed aircraft? -> Yes"}));

  auto* records = restore->findChild<QListWidget*>("recordList");
  // The last row is the oldest record, the removal of titles[0], however many undos stand above
  // it.
  records->setCurrentRow(records->count() - 1);
  restore->findChild<QPushButton*>("restoreButton")->click();
  QVERIFY(hb::test::ReadTree(folders.sim()) == before);
}

void RestoreWindowTest::AConflictIsReportedAndNothingChanges() {
  DemoFolders folders(true);
  Remove(folders, "Falcon Trainer");
  // Puts a foreign file where the removed one has to return. The snapshot below includes it, so
  // overwriting it would show.
  hb::test::WriteTree(folders.sim(), {{"Aircraft/Falcon_Trainer/falcon.air", "mine now"}});
  const auto sim = hb::test::ReadTree(folders.sim());
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  hb::ui::RestoreWindow* restore = OpenRestoreWindow(window);
  // A Yes is ready, yet the expected lines below hold no question: the conflict is found before
  // the user is asked.
  run.boxer.Answer(QStringLiteral("Do you want to restore the removed aircraft?"), true);
  // No row is set here, so the click counts on the window having chosen the record itself.
  restore->findChild<QPushButton*>("restoreButton")->click();

  QCOMPARE(run.boxer.Lines(),
           QStringList({"error: The aircraft cannot be restored. Nothing was changed."}));
  QVERIFY(run.boxer.Requests().front().detailedText.contains("falcon.air exists with other bytes"));
  QVERIFY(hb::test::ReadTree(folders.sim()) == sim);
  // The refused restore keeps its record and adds none.
  QCOMPARE(RecordLines(restore).size(), 1);
}

void RestoreWindowTest::ARemovalCutShortIsFinishedAtStartUp() {
  DemoFolders folders(true);
  {
    std::unique_ptr<hb::FileSystem> native = hb::MakeNativeFileSystem();
    hb::test::FailingFileSystem stopping(*native);
    // The count has to fall within the removal: with fewer than nine changes nothing would be
    // thrown and QVERIFY(killed) would fail.
    stopping.KillAtChange(9);
    bool killed = false;
    try {
      Remove(stopping, folders, "Falcon Trainer");
    } catch (const hb::test::Killed&) {
      killed = true;
    }
    QVERIFY(killed);
  }
  // Open() forgets the boxes of the load, so the start-up question is caught through onShow as it
  // appears.
  QStringList asked;
  SelectionRun run;
  // Scripted before Open(), which brings the question up. Only the start of the text is matched;
  // its end is checked below.
  run.boxer.Answer(QStringLiteral("The removal of \"Falcon Trainer\" was cut short"), true);
  run.boxer.onShow = [&asked](const hb::ui::MessageRequest& request) { asked << request.text; };
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  QVERIFY(!asked.isEmpty());
  QVERIFY(asked.front().endsWith("Do you want to finish it now?"));
  QVERIFY(!ListLines(window).contains("Falcon Trainer"));
  QVERIFY(!QFile::exists(QString::fromStdString(folders.sim() + "/Aircraft/Falcon_Trainer")));
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(RestoreWindowTest)
#include "restore_window_test.moc"
