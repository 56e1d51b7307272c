// The aircraft list in everyday use: the filter box, removals of a filtered line by the button,
// Enter and a double-click, the tooltips that tell equal titles apart, the list growing with the
// window, and new lines reaching the view in batches.
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <chrono>
#include <filesystem>

#include "demo_hangar.h"
#include "platform/path.h"
#include "removal/removal_texts.h"
#include "support/code_page_override.h"
#include "support/temp_tree.h"
#include "ui/aircraft_list_model.h"
#include "ui/classic_layout.h"
#include "ui/demo_folders.h"
#include "ui/qt_frontend.h"
#include "ui/selection_run.h"

using hb::test::AircraftList;
using hb::test::DemoFolders;
using hb::test::FindRow;
using hb::test::ListLines;
using hb::test::SelectionRun;

namespace {

const QString kScout = QStringLiteral("Scout Blue");
// The decoded form of the first Caravan title, which ListFolders writes as single bytes.
const QString kEte = QStringLiteral(u"Caravan \u00e9t\u00e9 \u20ac");

// The demo, two aircraft folders that each hold a "Scout Blue", and titles beyond ASCII in a
// Windows-1252 aircraft.cfg.
class ListFolders {
 public:
  // The trees must be on disk before a test opens the program, so each test creates its
  // ListFolders ahead of its SelectionRun.
  ListFolders() : demo_(true) {
    const std::string aircraft = hb::JoinPath(demo_.sim(), "Aircraft");
    // Scout Blue is section 0 here and section 1 in Scout_Late, so neither the title nor the
    // section number alone tells the two apart.
    hb::test::WriteTree(hb::JoinPath(aircraft, "Scout_Early"),
                        {{"aircraft.cfg",
                          "[fltsim.0]\r\ntitle=Scout Blue\r\ntexture=blue\r\n"
                          "[fltsim.1]\r\ntitle=Scout Red\r\ntexture=red\r\n"},
                         {"texture.blue/a.bmp", "early blue"},
                         {"texture.red/b.bmp", "early red"}});
    hb::test::WriteTree(hb::JoinPath(aircraft, "Scout_Late"),
                        {{"aircraft.cfg",
                          "[fltsim.0]\r\ntitle=Scout Red\r\ntexture=red\r\n"
                          "[FLTSIM.1]\r\ntitle=Scout Blue\r\ntexture=blue\r\n"},
                         {"texture.blue/a.bmp", "late blue"},
                         {"texture.red/b.bmp", "late red"}});
    // Windows-1252 bytes, not UTF-8: E9 is é, 80 is € and 8A is Š. The second title shares the
    // first word, so a filter has to look further to tell the two variants apart.
    hb::test::WriteTree(hb::JoinPath(aircraft, "Caravan"),
                        {{"aircraft.cfg",
                          "[fltsim.0]\r\ntitle=Caravan \xE9t\xE9 \x80\r\ntexture=1\r\n"
                          "[fltsim.1]\r\ntitle=Caravan \x8A\r\ntexture=2\r\n"}});
  }
  std::string Folder(const char* name) const {
    return hb::JoinPath(hb::JoinPath(demo_.sim(), "Aircraft"), name);
  }
  const DemoFolders& demo() const { return demo_; }

 private:
  // Declared before demo_, so the override exists before the demo folders are made and outlives
  // them.
  hb::test::CodePageOverride codePage_{1252};
  DemoFolders demo_;
};

// Relies on the object name: findChild gives null for any other, and the callers use the result at
// once.
QLineEdit* FilterBox(hb::ui::SelectionWindow* window) {
  return window->findChild<QLineEdit*>("filterBox");
}

// Types `text` into the filter box a key at a time; QTest::keyClicks knows ASCII only.
void Type(hb::ui::SelectionWindow* window, const QString& text) {
  // The event goes straight to the box, so it need not have the focus, and the character travels
  // as the event's text because the key code is unknown. Each QChar is one UTF-16 unit, which
  // suffices for the characters used here. Text already in the box is kept.
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, FilterBox(window), Qt::Key_unknown, QString(c),
                        Qt::NoModifier);
  }
}

// `row` counts the rows shown, after filtering and sorting, not the lines of the full list. An
// invalid row gives an empty string.
QString ToolTipOf(hb::ui::SelectionWindow* window, int row) {
  return AircraftList(window)->model()->index(row, 0).data(Qt::ToolTipRole).toString();
}

// Builds the expected first line of a tooltip. With "/" as separator, Place("Scout_Early",
// "[fltsim.0]") gives "Aircraft/Scout_Early/aircraft.cfg, [fltsim.0]".
QString Place(const char* folder, const char* section) {
  return QString::fromStdString(hb::JoinPath(hb::JoinPath("Aircraft", folder), "aircraft.cfg")) +
         ", " + section;
}

// A line's tooltip: `place`, then on a line of its own what the removal frees.
bool IsTip(const QString& tip, const QString& place) {
  // Checks the place exactly but only the form of the size, so "Removing frees 19 bytes (2 files)"
  // passes whatever the numbers. A missing or an extra line fails.
  const QStringList lines = tip.split('\n');
  return lines.size() == 2 && lines.at(0) == place &&
         QRegularExpression("^Removing frees [0-9.]+ (bytes|KB|MB) \\([0-9]+ files?\\)$")
             .match(lines.at(1))
             .hasMatch();
}

// The boxer's line for the message that ends a completed removal; finding it shows that the
// removal ran to its end.
const QString kRemoved = "inform: " + QString::fromLatin1(hb::texts::kRemovalCompleted);

}  // namespace

// Each slot that opens a window builds its own folders and its own run, so a removal in one test
// cannot affect another. The folders are declared first and therefore go last, after the program
// that uses them.
class AircraftListTest : public QObject {
  Q_OBJECT

 private slots:
  void TypingNarrowsTheList_data();
  void TypingNarrowsTheList();
  void TheFilteredLineIsTheOneRemoved();
  void EscapeRestoresTheList();
  void EnterAndDoubleClickRemoveTheLine_data();
  void EnterAndDoubleClickRemoveTheLine();
  void ToolTipsTellEqualTitlesApart();
  void VariantPlaceTexts_data();
  void VariantPlaceTexts();
  void TheListGrowsWithTheWindow();
  void NewLinesReachTheViewInBatches();
  void TheListMenuSortsBySpaceFreedAndBack();
};

// `typed` goes into the box key by key; `shown` is the whole list expected afterwards, in order,
// so a surplus row fails as well as a missing one.
void AircraftListTest::TypingNarrowsTheList_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("part of a title") << "150 b" << QStringList({"Skylark 150 Blue"});
  QTest::newRow("letter case ignored")
      << "OsPrEy TwIn C" << QStringList({"Osprey Twin Charter", "Osprey Twin Cargo"});
  // Guards against a filter that merges lines by title: both Scout Blue variants must remain, as
  // they are removed separately.
  QTest::newRow("equal titles both stay") << "scout b" << QStringList({kScout, kScout});
  QTest::newRow("accents as typed") << QStringLiteral(u"\u00e9t\u00e9") << QStringList({kEte});
  QTest::newRow("no accent, no match") << "caravan ete" << QStringList();
  // Only A to Z have a lower case of their own in the program's text.
  QTest::newRow("accented capitals are other letters")
      << QStringLiteral(u"\u00c9T\u00c9") << QStringList();
  QTest::newRow("a code-page byte beyond ASCII")
      << QStringLiteral(u"\u20ac") << QStringList({kEte});
  // U+0436 has no byte in Windows-1252, so it must match no title rather than be taken for some
  // substitute character.
  QTest::newRow("a character the code page lacks") << QStringLiteral(u"\u0436") << QStringList();
  QTest::newRow("nothing like it") << "zeppelin" << QStringList();
}

void AircraftListTest::TypingNarrowsTheList() {
  QFETCH(QString, typed);
  QFETCH(QStringList, shown);
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  // Taken before typing, so the position in `all` is the line number that LineAt is checked
  // against below.
  const QStringList all = ListLines(window);
  // Makes sure the fixtures were read as intended: the code-page title is decoded and both equal
  // titles are listed. Otherwise the rows that expect an empty list could pass for the wrong
  // reason.
  QVERIFY(all.contains(kEte) && all.count(kScout) == 2);
  Type(window, typed);
  QCOMPARE(ListLines(window), shown);
  // Each row still leads to the line whose title it shows.
  const hb::ui::AircraftListModel& model = window->listModel();
  // For "150 b", row 0 must lead to the line that held "Skylark 150 Blue" in the full list. Equal
  // titles look the same to this check; TheFilteredLineIsTheOneRemoved tells those apart by their
  // files.
  for (int row = 0; row < shown.size(); ++row) {
    QCOMPARE(all.at(static_cast<int>(*model.LineAt(row))), shown.at(row));
  }
}

void AircraftListTest::TheFilteredLineIsTheOneRemoved() {
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  // Scripted before the click, because the question comes up while click() is still running.
  run.boxer.Answer(QString::fromLatin1(hb::texts::kConfirmRemoval), true);
  const auto early = hb::test::ReadTree(folders.Folder("Scout_Early"));
  Type(window, "scout blue");
  // The second of the two equal titles, in the Scout_Late folder. Removing by title, or taking the
  // filtered row for a line number, would hit another variant.
  const QModelIndex late = FindRow(window, kScout, 1);
  QVERIFY(late.isValid());
  AircraftList(window)->setCurrentIndex(late);
  window->findChild<QPushButton*>("removeButton")->click();
  QVERIFY(run.boxer.Lines().contains(kRemoved));

  // The variant's own texture folder and its section are gone, while its sibling Scout Red keeps
  // both files and section.
  const std::string lateFolder = folders.Folder("Scout_Late");
  QVERIFY(!std::filesystem::exists(hb::JoinPath(lateFolder, "texture.blue")));
  QVERIFY(std::filesystem::exists(hb::JoinPath(lateFolder, "texture.red/b.bmp")));
  const std::string lateCfg = hb::test::ReadTree(lateFolder).at("aircraft.cfg");
  QVERIFY(lateCfg.find("Scout Blue") == std::string::npos);
  QVERIFY(lateCfg.find("Scout Red") != std::string::npos);
  // Byte for byte as before the removal, so the equal title in the other folder was not touched.
  QVERIFY(hb::test::ReadTree(folders.Folder("Scout_Early")) == early);

  // The rebuilt list is filtered as before.
  QCOMPARE(FilterBox(window)->text(), QStringLiteral("scout blue"));
  // Of the two matches one is left, and its tooltip proves that it is the early one, which the
  // title alone could not.
  QCOMPARE(ListLines(window), QStringList({kScout}));
  QVERIFY2(IsTip(ToolTipOf(window, 0), Place("Scout_Early", "[fltsim.0]")),
           qPrintable(ToolTipOf(window, 0)));
}

// Runs the same steps twice, with Escape sent once to the filter box and once to the list. The
// typing goes to the box both times, and the second round starts with an empty box because the
// first Escape cleared it.
void AircraftListTest::EscapeRestoresTheList() {
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  const QStringList all = ListLines(window);
  QLineEdit* filterBox = FilterBox(window);
  QListView* list = AircraftList(window);

  // In the box, and in the list; the line chosen meanwhile stays chosen.
  for (QWidget* where : {static_cast<QWidget*>(filterBox), static_cast<QWidget*>(list)}) {
    Type(window, "heron");
    QCOMPARE(ListLines(window), QStringList({"Heron Amphibian", "Heron Amphibian Floats"}));
    // Chosen while it is the second of two rows; after Escape it sits at another row of the full
    // list, so a selection kept by row number would land on the wrong title.
    list->setCurrentIndex(FindRow(window, "Heron Amphibian Floats"));
    QTest::keyClick(where, Qt::Key_Escape);
    QCOMPARE(filterBox->text(), QString());
    QCOMPARE(ListLines(window), all);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), QStringLiteral("Heron Amphibian Floats"));
    // Checks the line number behind the selected row too, not just the title it displays.
    QCOMPARE(*window->listModel().LineAt(selected.first().row()),
             static_cast<std::size_t>(all.indexOf("Heron Amphibian Floats")));
  }
}

// Three ways to start the same removal; the test body expects the same outcome from each.
void AircraftListTest::EnterAndDoubleClickRemoveTheLine_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Enter on a line") << "enter";
  QTest::newRow("double-click on a line") << "double-click";
  QTest::newRow("Enter on the focused button") << "button";
}

void AircraftListTest::EnterAndDoubleClickRemoveTheLine() {
  QFETCH(QString, how);
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  // One Yes is scripted, for the one confirmation that the removal asks for.
  run.boxer.Answer(QString::fromLatin1(hb::texts::kConfirmRemoval), true);
  QListView* list = AircraftList(window);
  // Filtered, so that a row number taken for a line number would remove another variant.
  Type(window, "skylark");
  const QModelIndex white = FindRow(window, "Skylark 150 White");
  QVERIFY(white.isValid());
  if (how == "enter") {
    // Return goes to the list itself here; the last case sends it to the button instead.
    list->setFocus();
    list->setCurrentIndex(white);
    QTest::keyClick(list, Qt::Key_Return);
  } else if (how == "double-click") {
    // A double-click as a window system delivers it: a click, then the second press as a
    // double-click (QTest's double-click alone leaves out the first release).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(white).center());
    // The rectangle is asked for again because the click before it may have changed the view.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(white).center());
  } else {
    // Focus moves to the button after the line is chosen, so the selection has to survive the list
    // losing the focus.
    list->setCurrentIndex(white);
    auto* button = window->findChild<QPushButton*>("removeButton");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
  }
  // The question with its answer comes first, then the completion message, with nothing before or
  // between them.
  QCOMPARE(run.boxer.Lines().mid(0, 2),
           QStringList(
               {"ask: " + QString::fromLatin1(hb::texts::kConfirmRemoval) + " -> Yes", kRemoved}));
  const std::string skylark = folders.Folder("Skylark_150");
  QVERIFY(!std::filesystem::exists(hb::JoinPath(skylark, "texture.white")));
  QVERIFY(std::filesystem::exists(hb::JoinPath(skylark, "texture.blue")));
  // The filter still holds after the list is rebuilt, and White alone is missing from the four
  // Skylark variants.
  QCOMPARE(ListLines(window),
           QStringList({"Skylark 150 Red", "Skylark 150 Blue", "Skylark 150 Green"}));
}

void AircraftListTest::ToolTipsTellEqualTitlesApart() {
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  const QModelIndex early = FindRow(window, kScout, 0);
  const QModelIndex late = FindRow(window, kScout, 1);
  const QModelIndex camo = FindRow(window, "Bush Kestrel Camo");
  QVERIFY(IsTip(ToolTipOf(window, early.row()), Place("Scout_Early", "[fltsim.0]")));
  // The section header as the file writes it.
  QVERIFY(IsTip(ToolTipOf(window, late.row()), Place("Scout_Late", "[FLTSIM.1]")));
  // This aircraft lies one folder deeper. The "/" inside the argument is not converted by
  // JoinPath's caller, so the replacement brings the expected text to the platform's separator.
  QVERIFY(
      IsTip(ToolTipOf(window, camo.row()),
            Place("Bush_Group/Kestrel_Bush", "[fltsim.1]").replace('/', QLatin1Char(hb::kSep))));

  // What the view shows when the pointer rests on a line.
  QListView* list = AircraftList(window);
  const QPoint at = list->visualRect(late).center();
  // Carries the position both in the viewport and on the screen, as a real hover would, so the
  // test does not depend on where the pointer is.
  QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list->viewport(), &help);
  QTRY_VERIFY(IsTip(QToolTip::text(), Place("Scout_Late", "[FLTSIM.1]")));
  // Tooltips are shared by the whole application, so this one is put away before the next test.
  QToolTip::hideText();
}

// The paths are plain text that need not exist on disk, which lets a drive root be tested on every
// platform.
void AircraftListTest::VariantPlaceTexts_data() {
  QTest::addColumn<QString>("simFolder");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("place");
  const QString s(QLatin1Char(hb::kSep));
  // The section text goes on after its header; only the header line belongs in the place.
  QTest::newRow("below the simulator folder")
      << "/fs"
      << "/fs" + s + "Aircraft" + s + "C172"
      << "[fltsim.2]\r\ntitle=C\r\n"
      << "Aircraft" + s + "C172" + s + "aircraft.cfg, [fltsim.2]";
  // A drive root is stored without its separator.
  QTest::newRow("simulator folder at a drive root")
      << "C:"
      << "C:" + s + "Aircraft" + s + "C172"
      << "[fltsim.0]\r\n"
      << "Aircraft" + s + "C172" + s + "aircraft.cfg, [fltsim.0]";
  // "/fs2" begins with "/fs", but no separator follows, so the folder is outside the simulator
  // folder and its full path must stay.
  QTest::newRow("a folder whose name only begins like the simulator folder")
      << "/fs"
      << "/fs2" + s + "C172"
      << "[fltsim.0]"
      << "/fs2" + s + "C172" + s + "aircraft.cfg, [fltsim.0]";
  // The header has no line end to stop at, loses the spaces around it and keeps its letter case.
  QTest::newRow("spaces around the header, the last line of the file")
      << "/fs"
      << "/fs" + s + "A"
      << "  [FltSim.7]  "
      << "A" + s + "aircraft.cfg, [FltSim.7]";
}

// Calls VariantPlace directly, without a window. Only the three fields set here are filled, so the
// text has to come from those.
void AircraftListTest::VariantPlaceTexts() {
  QFETCH(QString, simFolder);
  QFETCH(QString, folder);
  QFETCH(QString, section);
  QFETCH(QString, place);
  hb::ProgramFolders folders;
  folders.SimFolder = simFolder.toStdString();
  hb::AircraftEntry row;
  row.Folder = folder.toStdString();
  row.SectionText = section.toStdString();
  QCOMPARE(QString::fromStdString(hb::ui::VariantPlace(folders, row)), place);
}

void AircraftListTest::TheListGrowsWithTheWindow() {
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  // The order matters: the expectations below pick the rectangles by position, 0 for the label up
  // to 4 for the button.
  const char* names[] = {"instructionLabel", "aircraftFrame", "aircraftList", "filterBox",
                         "removeButton"};
  // Measures anew at each call, so it can serve QTRY_COMPARE, which repeats it until the layout
  // has settled.
  auto geometries = [&] {
    QList<QRect> out;
    for (const char* name : names) {
      out << window->findChild<QWidget*>(name)->geometry();
    }
    return out;
  };
  const QList<QRect> classic = geometries();
  QCOMPARE(classic.at(2),
           QRect(hb::ui::Twips(120), hb::ui::Twips(240), hb::ui::Twips(4935), hb::ui::Twips(2400)));

  const QSize extra(150, 90);
  window->resize(window->size() + extra);
  // Waits for the client area, since the layout may follow the resize later. All of the extra 150
  // by 90 pixels must reach it.
  QTRY_COMPARE(window->findChild<QWidget*>("client")->size(),
               QSize(hb::ui::Twips(5520), hb::ui::Twips(4260)) + extra);
  const QList<QRect> larger = geometries();
  // adjusted(0, 0, w, h) keeps the top left corner and moves the other two edges, so the list
  // grows by 150 by 90. translated keeps the size, so the button only shifts by that much and the
  // filter box just moves down.
  const QList<QRect> expected = {
      classic.at(0).adjusted(0, 0, extra.width(), 0),               // the text rewraps
      classic.at(1).adjusted(0, 0, extra.width(), extra.height()),  // frame
      classic.at(2).adjusted(0, 0, extra.width(), extra.height()),  // list
      classic.at(3).translated(0, extra.height()),                  // filter box
      classic.at(4).translated(extra.width(), extra.height()),      // button
  };
  QCOMPARE(larger, expected);

  // Never smaller than the classic size, and the classic layout again at that size.
  window->resize(100, 100);
  // The window stops at its minimum although 100 by 100 was asked for. Exact equality also shows
  // that growing and shrinking leaves no drift in the positions.
  QTRY_COMPARE(geometries(), classic);

  window->showMaximized();
  // The maximized size depends on the screen, so the test asks only that the list is taller than
  // in the classic layout.
  QTRY_VERIFY(AircraftList(window)->height() > classic.at(2).height());
}

void AircraftListTest::NewLinesReachTheViewInBatches() {
  ListFolders folders;
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  hb::ui::QtFrontend& frontend = run.program->frontend();
  // The limiter reads this variable instead of the real clock. Time stands still until the test
  // moves it, so a slow machine cannot bring on an early batch.
  auto now = std::chrono::steady_clock::now();
  frontend.limiter().SetClock([&now] { return now; });
  // Counts the signals, not the rows: one batch is one rowsInserted however many lines it holds.
  QSignalSpy inserted(&window->listModel(), &QAbstractItemModel::rowsInserted);

  frontend.ClearList();
  // Records a repaint at the frozen time, so the interval starts here and the titles that follow
  // fall inside it.
  frontend.limiter().Painted();
  for (int i = 0; i < 1000; ++i) {
    frontend.AppendTitle("Title " + std::to_string(i));
  }
  // Within one repaint interval the view has not been told of any of them.
  QCOMPARE(inserted.count(), 0);
  // Moving the clock alone tells the view nothing; the next AppendTitle notices that the interval
  // is over and hands on the 1000 waiting lines together with its own, 1001 rows in one signal.
  now += std::chrono::milliseconds(40);
  frontend.AppendTitle("Title 1000");
  QCOMPARE(inserted.count(), 1);
  QCOMPARE(AircraftList(window)->model()->rowCount(), 1001);
  // The clock has not moved since the last batch, so this line waits until CloseProgress delivers
  // it. Without that delivery the end of a list could stay hidden.
  frontend.AppendTitle("Title 1001");
  frontend.CloseProgress();
  QCOMPARE(inserted.count(), 2);
  QCOMPARE(ListLines(window).last(), QStringLiteral("Title 1001"));
}

QTEST_MAIN(AircraftListTest)
// The filtered list in order of what each removal frees and back, from one checked menu item,
// the selected line still selected.
void AircraftListTest::TheListMenuSortsBySpaceFreedAndBack() {
  ListFolders folders;
  // Adds 8 * 4096 = 32768 bytes beside the small b.bmp already there, so the late Scout Red frees
  // far more than the other Scouts, whose pictures are about ten bytes each. It has to be written
  // before the window opens and the sizes are taken.
  hb::test::WriteTree(folders.Folder("Scout_Late"),
                      {{"texture.red/large.bmp", std::string(8 * 4096, 'r')}});
  SelectionRun run;
  hb::ui::SelectionWindow* window = run.Open();
  Type(window, "scout");
  const QStringList classic = ListLines(window);
  // Folder by folder, and by section within a folder: blue and red from Scout_Early, then red and
  // blue from Scout_Late.
  QCOMPARE(classic, QStringList({kScout, "Scout Red", "Scout Red", kScout}));
  QListView* list = AircraftList(window);
  list->setCurrentIndex(FindRow(window, kScout, 0));
  // Two rows read "Scout Blue", so the tooltip serves as the identity of the selected line. The
  // current row is read at each call, because sorting may move it.
  const auto selectedTip = [&] { return ToolTipOf(window, list->currentIndex().row()); };
  const QString early = selectedTip();
  QVERIFY(early.startsWith(Place("Scout_Early", "[fltsim.0]")));

  QAction* sort = window->findChild<QAction*>("sortBySpaceItem");
  QVERIFY(sort != nullptr && sort->isCheckable());
  sort->trigger();
  QVERIFY(sort->isChecked());
  // Largest first. The title could belong to either folder, so the tooltip has to confirm that
  // this is the late one with the large file.
  QCOMPARE(ListLines(window).front(), QStringLiteral("Scout Red"));
  QVERIFY(ToolTipOf(window, 0).startsWith(Place("Scout_Late", "[fltsim.0]")));
  // Sorting works on the filtered lines and must not bring back those that the filter hides.
  QCOMPARE(ListLines(window).size(), 4);
  // The selection follows its line to the new row, and there is still exactly one; otherwise the
  // Remove button would act on another variant after a sort.
  QCOMPARE(selectedTip(), early);
  QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);

  // The same item switches back: the original order returns, with the same line selected.
  sort->trigger();
  QVERIFY(!sort->isChecked());
  QCOMPARE(ListLines(window), classic);
  QCOMPARE(selectedTip(), early);
}

#include "aircraft_list_test.moc"
