// The start of a run: the splash, the first-run settings window (its drive list, folder list and
// folder box, its warning), leaving it without saving, and the one About window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "demo_hangar.h"
#include "forms/program_forms.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "removal/unused_gauge_sweep.h"
#include "support/temp_tree.h"
#include "support/wine_prefix_fixture.h"
#include "ui/classic_layout.h"
#include "ui/demo_folders.h"
#include "ui/folder_list.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/scripted_message_boxer.h"
#include "ui/selection_run.h"

using hb::test::DemoFolders;
using hb::test::ListLines;
using hb::test::ScriptedMessageBoxer;
using hb::ui::Program;

namespace {

// Takes its titles from the demo module and keeps their order, so comparing the result with
// ListLines checks the order of the shown aircraft as well as their names.
QStringList DemoTitles() {
  QStringList titles;
  for (const std::string& title : demo::DemoTitles()) {
    titles << QString::fromStdString(title);
  }
  return titles;
}

// Entries of the working folder, by name.
QStringList WorkEntries(const DemoFolders& folders) {
  QStringList names;
  for (const auto& entry : std::filesystem::directory_iterator(folders.work())) {
    names << QString::fromStdString(entry.path().filename().string());
  }
  // A directory iterator promises no order, so the names are sorted before they are compared. The
  // sort is case-sensitive: "Temp_Path" and "Unused Gauges" come before "hbroom_set.cfg".
  names.sort();
  return names;
}

// Counts by object name among the top-level widgets, not through Program, so a second window that
// Program no longer points to would still be counted. Hidden ones are left out.
int VisibleAboutWindows() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "AboutWindow" && window->isVisible()) {
      ++count;
    }
  }
  return count;
}

// "CAPTION: fixed|sizable WxH[, tool][, close][, minimise][, maximise]", the size being that of
// the client area below the menu bar.
QString Frame(QWidget* window) {
  // A missing window becomes text, so the comparison of frames fails with a readable line instead
  // of a crash.
  if (window == nullptr) {
    return QStringLiteral("not open");
  }
  // Only a direct child counts as the client area, so a deeper widget of the same name cannot be
  // measured by mistake. A window without one is measured whole.
  auto* client = window->findChild<QWidget*>("client", Qt::FindDirectChildrenOnly);
  const QWidget* area = client != nullptr ? client : window;
  // A window is fixed when its minimum and maximum sizes are equal, because then the user cannot
  // resize it.
  const bool fixed = window->minimumSize() == window->maximumSize();
  QString out = QStringLiteral("%1: %2 %3x%4")
                    .arg(window->windowTitle(), fixed ? "fixed" : "sizable")
                    .arg(area->width())
                    .arg(area->height());
  const Qt::WindowFlags flags = window->windowFlags();
  // The window type is a field of several bits that Qt::Tool shares with other types, so the
  // masked value is compared whole; a plain bit test would also match an ordinary window. The
  // hints below are single bits and can be tested directly.
  if ((flags & Qt::WindowType_Mask) == Qt::Tool) {
    out += ", tool";
  }
  if (flags & Qt::WindowCloseButtonHint) {
    out += ", close";
  }
  if (flags & Qt::WindowMinimizeButtonHint) {
    out += ", minimise";
  }
  if (flags & Qt::WindowMaximizeButtonHint) {
    out += ", maximise";
  }
  return out;
}

// The texts a window cuts short: one-line labels and option buttons narrower than their text.
QStringList ClippedTexts(QWidget* window) {
  // Returns the offending texts rather than a count, so a failed test names them. A null window
  // gives an empty list, the same as a window with nothing clipped; Frame is what reports a window
  // that is not open.
  QStringList clipped;
  if (window == nullptr) {
    return clipped;
  }
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // Labels that wrap are skipped, since their full text may rightly be wider than one line. The
    // width compared is that of the contents rectangle, which leaves out frame and margins.
    if (!label->wordWrap() &&
        label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) {
      clipped << label->text();
    }
  }
  for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
    // An option button also needs room for its round indicator and the gap beside it, so its size
    // hint is compared instead of the bare text width.
    if (option->sizeHint().width() > option->width()) {
      clipped << option->text();
    }
  }
  return clipped;
}

// Keeps the box's order, so an index in the result can be handed to setCurrentIndex.
QStringList Items(QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) {
    items << list->itemText(i);
  }
  return items;
}

// The folder list's lines without their indent.
QStringList FolderLines(hb::ui::SettingsWindow* window) {
  QStringList lines;
  auto* list = window->findChild<QListWidget*>("folderList");
  for (int i = 0; i < list->count(); ++i) {
    // Trimming drops the indent, so callers can look for a bare folder name, but the depth of a
    // folder in the tree is lost with it.
    lines << list->item(i)->text().trimmed();
  }
  return lines;
}

// Resolves symbolic links, then puts the path in the form the windows show. The path must exist by
// the time of the call, because canonicalFilePath gives an empty string for a missing one.
QString Canonical(const std::string& path) {
  return hb::ui::NativePath(QFileInfo(QString::fromStdString(path)).canonicalFilePath());
}

// One program with its file system and message boxer. Members are destroyed in reverse order, so
// the program goes before the two objects it was built with. A Run must stay where it was made,
// because the end action holds its address.
struct Run {
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  ScriptedMessageBoxer boxer;
  std::unique_ptr<Program> program;
  int ends = 0;

  Run() {
    program = std::make_unique<Program>(*fs, boxer, 10);
    // Ending the run only adds to a counter, so the test process goes on and a test can tell no
    // end (0) from exactly one (1).
    program->SetEndAction([this] { ++ends; });
  }
};

}  // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data supplies the rows
// for the slot of the same name. Each test makes its DemoFolders before its Run, so the folders
// are there when the program starts and are still there when it is destroyed.
class SettingsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void FirstRunSavesTheSettingsAndListsTheAircraft();
  void LaterRunSkipsTheSettingsWindow();
  void TheSettingsItemChangesTheSimulatorFolder();
  void EmptyFolderIsRefused();
  void DriveRootsLoseTheirSeparator_data();
  void DriveRootsLoseTheirSeparator();
  void DriveListOffersTheWineDrives();
  void FolderListShowsDotFolders();
  void TypedFolderOpensAndIsSaved_data();
  void TypedFolderOpensAndIsSaved();
  void LeavingBeforeSavingWritesNothing_data();
  void LeavingBeforeSavingWritesNothing();
  void OneAboutWindowAtATime();
  void WindowFramesAndSizes();
};

// Goes through the splash with Start. Most other tests call RunStartUpRoutine, which opens the
// settings window directly, so they need no waiting at that point.
void SettingsWindowTest::FirstRunSavesTheSettingsAndListsTheAircraft() {
  DemoFolders folders(false);
  Run run;
  run.program->Start();
  QVERIFY(run.program->splashWindow() != nullptr);
  // The splash gives way on a timer, so these checks poll while events are processed. The settings
  // window must appear first and the splash go afterwards.
  QTRY_VERIFY(run.program->settingsWindow() != nullptr);
  QTRY_VERIFY(run.program->splashWindow() == nullptr);
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  QVERIFY(settingsWindow->isVisible());
  QVERIFY(run.program->selectionWindow() == nullptr);

  settingsWindow->OpenFolder(QString::fromStdString(folders.sim()));
  QCOMPARE(settingsWindow->findChild<QLineEdit*>("simFolderText")->text(),
           QString::fromStdString(folders.sim()));
  // CFS2 then FS2002: the last click wins.
  settingsWindow->findChild<QRadioButton*>("cfs2Option")->click();
  settingsWindow->findChild<QRadioButton*>("fs2002Option")->click();
  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();

  // The file holds the folder, CR LF and the number of the chosen option, with no line end after
  // it. It is compared straight after the click, so it must be written during the click, while the
  // change of windows may come later and is polled for.
  QCOMPARE(hb::test::ReadBytes(folders.SettingsFile()), folders.sim() + "\r\n3");
  // The null test comes first so that polling never calls isVisible on a window that has not been
  // made yet.
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  QTRY_VERIFY(run.program->settingsWindow() == nullptr);
  QCOMPARE(ListLines(run.program->selectionWindow()), DemoTitles());
  // The whole list is compared, so an extra message fails the test too. No answer was scripted
  // here, and the sweep question is recorded as answered No.
  QCOMPARE(run.boxer.Lines(), QStringList({"inform: Settings file created successfully!",
                                           "ask: " + hb::ui::ShownText(hb::kAskSweep) + " -> No"}));
  QCOMPARE(run.program->folders().AircraftFolder, hb::JoinPath(folders.sim(), "Aircraft"));
  QCOMPARE(run.ends, 0);
}

void SettingsWindowTest::LaterRunSkipsTheSettingsWindow() {
  DemoFolders folders(true);
  // The bytes are kept from before the start, so the later comparison shows that a run with saved
  // settings leaves the file as it was.
  const std::string settings = hb::test::ReadBytes(folders.SettingsFile());
  Run run;
  run.program->Start();
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  QVERIFY(run.program->settingsWindow() == nullptr);
  QCOMPARE(ListLines(run.program->selectionWindow()), DemoTitles());
  QCOMPARE(hb::test::ReadBytes(folders.SettingsFile()), settings);
  QCOMPARE(WorkEntries(folders), QStringList({"Temp_Path", "Unused Gauges", "hbroom_set.cfg"}));
}

void SettingsWindowTest::TheSettingsItemChangesTheSimulatorFolder() {
  DemoFolders folders(true);
  const std::string settings = hb::test::ReadBytes(folders.SettingsFile());
  hb::test::TempDir tmp;
  // Two candidate folders: Games has no Aircraft folder and so raises the question, while Other
  // has one aircraft, Cub, which the selection window must list once Other is saved.
  hb::test::WriteTree(tmp.path(),
                      {{"Games/", ""},
                       {"Other/Aircraft/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Cub\r\n"},
                       {"Other/Gauges/", ""}});
  Run run;
  // Scripted before the start so that the question about the folder gets Yes, which here means
  // choosing again.
  run.boxer.Answer(QStringLiteral("The folder "), true);
  run.program->Start();
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  // Waits until the selection window is gone before the settings window is used, so a test step
  // never works with both at once.
  const auto openSettings = [&] {
    run.program->selectionWindow()->findChild<QAction*>("settingsItem")->trigger();
    QTRY_VERIFY(run.program->selectionWindow() == nullptr);
    QVERIFY(run.program->settingsWindow() != nullptr && run.program->settingsWindow()->isVisible());
  };

  // Left without saving: the selection window again, on the folders it had.
  openSettings();
  run.program->settingsWindow()->OpenFolder(QString::fromStdString(tmp / "Games"));
  // Opened from the menu, the settings window returns to the selection window when closed. On a
  // first run the same close ends the run, as LeavingBeforeSavingWritesNothing checks. The folder
  // opened just before must be forgotten.
  run.program->settingsWindow()->close();
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  QCOMPARE(ListLines(run.program->selectionWindow()), DemoTitles());
  QCOMPARE(run.program->folders().SimFolder, folders.sim());

  // A folder without Aircraft is questioned, and Yes chooses again; then another is saved.
  openSettings();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  settingsWindow->OpenFolder(QString::fromStdString(tmp / "Games"));
  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();
  // After Yes the same settings window stays open and the file is unchanged, which is why the
  // pointer can be used again below for the second folder.
  QVERIFY(settingsWindow->isVisible());
  QCOMPARE(hb::test::ReadBytes(folders.SettingsFile()), settings);
  // Looks for the one line instead of comparing the full list, because the run may record other
  // messages; on failure all of them are printed.
  QVERIFY2(run.boxer.Lines().contains("ask: " +
                                      QString::fromStdString(hb::forms::SimFolderDoubt(
                                          tmp / "Games", "has no Aircraft folder")) +
                                      " -> Yes"),
           qPrintable(run.boxer.Lines().join("\n")));
  settingsWindow->OpenFolder(QString::fromStdString(tmp / "Other"));
  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();
  QCOMPARE(hb::test::ReadBytes(folders.SettingsFile()), (tmp / "Other") + "\r\n1");
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  QCOMPARE(ListLines(run.program->selectionWindow()), QStringList({"Cub"}));
  QCOMPARE(run.ends, 0);
}

// An empty folder box gets the warning and nothing else: no file is written, the window stays open
// and the run does not end.
void SettingsWindowTest::EmptyFolderIsRefused() {
  DemoFolders folders(false);
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  QVERIFY(settingsWindow != nullptr);
  settingsWindow->findChild<QLineEdit*>("simFolderText")->setText(QString());
  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();

  QCOMPARE(run.boxer.Lines(),
           QStringList({"warn: " + QString::fromLatin1(hb::ui::kNotSimFolderWarning)}));
  QVERIFY(!std::filesystem::exists(folders.SettingsFile()));
  QVERIFY(settingsWindow->isVisible());
  QCOMPARE(run.ends, 0);
}

void SettingsWindowTest::DriveRootsLoseTheirSeparator_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("shown");
  QTest::newRow("drive root") << "C:\\"
                              << "C:";
  QTest::newRow("drive root, slash") << "D:/"
                                     << "D:";
  QTest::newRow("folder of a drive") << "C:\\FS"
                                     << "C:\\FS";
  // The rule is for drives only. "/" would become empty if it lost its separator, and "/ab" has
  // three characters like "C:\" but names no drive, so both stay as they are.
  QTest::newRow("POSIX root") << "/"
                              << "/";
  QTest::newRow("POSIX folder of three") << "/ab"
                                         << "/ab";
}

void SettingsWindowTest::DriveRootsLoseTheirSeparator() {
  QFETCH(QString, folder);
  QFETCH(QString, shown);
  DemoFolders folders(false);
  Run run;
  run.program->RunStartUpRoutine();
  auto* simFolderText = run.program->settingsWindow()->findChild<QLineEdit*>("simFolderText");
  // The folder list hands the folder box its folder; the box's own change applies the rule.
  simFolderText->setText(folder);
  QCOMPARE(simFolderText->text(), shown);
}

void SettingsWindowTest::DriveListOffersTheWineDrives() {
#ifdef _WIN32
  QSKIP("Windows lists its own drives");
#else
  DemoFolders folders(false);
  hb::test::TempDir tmp;
  const std::string prefix = tmp / "prefix";
  hb::test::MakeWinePrefix(prefix);
  // Must be in place before the program starts, so that the drive list is filled from this prefix.
  const hb::test::ScopedWinePrefix environment(prefix);
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  auto* driveList = settingsWindow->findChild<QComboBox*>("driveList");
  const QStringList items = Items(driveList);
  // value(0) gives an empty string for an empty list, so that case fails the comparison instead of
  // reading out of range.
  QCOMPARE(items.value(0), QStringLiteral("C:"));
  QVERIFY(items.contains(QStringLiteral("/")));
  // It opens on the current directory's mount point, as before.
  QVERIFY(driveList->currentText().startsWith('/'));
  QCOMPARE(settingsWindow->findChild<QLineEdit*>("simFolderText")->text(),
           Canonical(folders.work()));

  // Index 0 is "C:", and the check above has shown that the list stood on a path starting with
  // "/". The index therefore really changes, which a combo box needs before it signals a new
  // choice. The box then shows the drive's real folder, drive_c, with links resolved.
  driveList->setCurrentIndex(0);
  QCOMPARE(settingsWindow->findChild<QLineEdit*>("simFolderText")->text(),
           Canonical(prefix + "/drive_c"));
#endif
}

void SettingsWindowTest::FolderListShowsDotFolders() {
  DemoFolders folders(false);
  hb::test::TempDir tmp;
  hb::test::WriteTree(tmp.path(), {{".wine/", ""}, {"Games/", ""}});
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  settingsWindow->OpenFolder(QString::fromStdString(tmp.path()));
  const QStringList lines = FolderLines(settingsWindow);
  QVERIFY2(lines.contains(QStringLiteral("Games")), qPrintable(lines.join(" | ")));
#ifndef _WIN32
  // Names starting with a dot are hidden by convention on POSIX systems, and Qt's directory
  // listings leave them out unless asked. Without them a user could not reach a Wine prefix such
  // as .wine through the list.
  QVERIFY2(lines.contains(QStringLiteral(".wine")), qPrintable(lines.join(" | ")));
#endif
}

void SettingsWindowTest::TypedFolderOpensAndIsSaved_data() {
  // %sim: the demo simulator folder; %prefix: a Wine prefix (WINEPREFIX); %c: its drive_c, links
  // resolved.
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("listed");   // the folder list's folder afterwards
  QTest::addColumn<QString>("written");  // the settings file's first line
  QTest::addColumn<QString>("simFolder");
  QTest::newRow("a folder") << "%sim"
                            << "%sim"
                            << "%sim"
                            << "%sim";
#ifndef _WIN32
  // One folder in three forms: the list shows the real path under drive_c, the file keeps the
  // drive path as typed, and the program works through the prefix's dosdevices/c: entry.
  QTest::newRow("a folder with a drive") << "C:\\Games\\FS2002"
                                         << "%c/Games/FS2002"
                                         << "C:\\Games\\FS2002"
                                         << "%prefix/dosdevices/c:/Games/FS2002";
  // The separator goes at saving, not while typing. If it went after the third key, typing
  // "C:\Games" would end up as "C:Games".
  QTest::newRow("a drive root loses its separator") << "C:\\"
                                                    << "%c"
                                                    << "C:"
                                                    << "%prefix/dosdevices/c:";
#endif
}

void SettingsWindowTest::TypedFolderOpensAndIsSaved() {
  QFETCH(QString, typed);
  QFETCH(QString, listed);
  QFETCH(QString, written);
  QFETCH(QString, simFolder);
  DemoFolders folders(false);
  hb::test::TempDir tmp;
  const std::string prefix = tmp / "prefix";
  // Works on its own copy of the text and reads the paths when called. A row with %c needs drive_c
  // to exist by then; such rows are made only where the prefix is created below.
  const auto fill = [&](QString text) {
    return text.replace("%sim", QString::fromStdString(folders.sim()))
        .replace("%prefix", QString::fromStdString(prefix))
        .replace("%c", Canonical(prefix + "/drive_c"));
  };
#ifndef _WIN32
  hb::test::MakeWinePrefix(prefix);
  hb::test::WriteTree(prefix, {{"drive_c/Games/FS2002/", ""}});
  const hb::test::ScopedWinePrefix environment(prefix);
#endif
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  auto* simFolderText = settingsWindow->findChild<QLineEdit*>("simFolderText");
  simFolderText->clear();
  // Sends one key at a time, so the box changes once per character and passes through every
  // partial path, unlike setText in DriveRootsLoseTheirSeparator.
  QTest::keyClicks(simFolderText, fill(typed));
  // Every folder on the way opened in the list; the box kept each key as typed.
  QCOMPARE(simFolderText->text(), fill(typed));
  auto* folderList = settingsWindow->findChild<hb::ui::FolderList*>("folderList");
  QCOMPARE(folderList->Path(), hb::ui::NativePath(fill(listed)));

  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();
  // No option button was clicked, so the second line is the 1 that a first run starts with.
  QCOMPARE(QString::fromStdString(hb::test::ReadBytes(folders.SettingsFile())),
           fill(written) + "\r\n1");
  QCOMPARE(QString::fromStdString(run.program->folders().SimFolder), fill(simFolder));
  QTRY_VERIFY(run.program->selectionWindow() != nullptr);
}

void SettingsWindowTest::LeavingBeforeSavingWritesNothing_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("EXIT") << false;
  QTest::newRow("close box") << true;
}

// Both ways out must do the same: end the run exactly once, hide the window, show no message and
// leave no settings file. A folder and an option are chosen first, so there is something unsaved
// to lose.
void SettingsWindowTest::LeavingBeforeSavingWritesNothing() {
  QFETCH(bool, closeBox);
  DemoFolders folders(false);
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  settingsWindow->OpenFolder(QString::fromStdString(folders.sim()));
  settingsWindow->findChild<QRadioButton*>("fs2000Option")->click();
  if (closeBox) {
    settingsWindow->close();
  } else {
    settingsWindow->findChild<QPushButton*>("exitButton")->click();
  }
  QCOMPARE(run.ends, 1);
  QVERIFY(run.program->Ended());
  QVERIFY(!settingsWindow->isVisible());
  QCOMPARE(WorkEntries(folders), QStringList({"Temp_Path", "Unused Gauges"}));
  QVERIFY(run.boxer.Lines().isEmpty());
}

void SettingsWindowTest::OneAboutWindowAtATime() {
  DemoFolders folders(false);
  Run run;
  run.program->RunStartUpRoutine();
  hb::ui::SettingsWindow* settingsWindow = run.program->settingsWindow();
  auto* about = settingsWindow->findChild<QAction*>("aboutItem");
  about->trigger();
  about->trigger();
  QCOMPARE(VisibleAboutWindows(), 1);
  // The About window must not be modal: the settings window behind it stays enabled.
  QVERIFY(settingsWindow->isVisible() && settingsWindow->isEnabled());

  // It stays open when NEXT STEP replaces the settings window, and the selection window's
  // menu item brings back the same window.
  hb::ui::AboutWindow* aboutWindow = run.program->aboutWindow();
  settingsWindow->OpenFolder(QString::fromStdString(folders.sim()));
  settingsWindow->findChild<QPushButton*>("nextStepButton")->click();
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  run.program->selectionWindow()->findChild<QAction*>("aboutItem")->trigger();
  QCOMPARE(VisibleAboutWindows(), 1);
  QCOMPARE(run.program->aboutWindow(), aboutWindow);

  aboutWindow->findChild<QPushButton*>("okButton")->click();
  QTRY_COMPARE(VisibleAboutWindows(), 0);

  // Closing the selection window ends the run only once the About window is closed too.
  run.program->selectionWindow()->findChild<QAction*>("aboutItem")->trigger();
  QCOMPARE(VisibleAboutWindows(), 1);
  // With the About window open, closing the last main window leaves the count at 0; closing About
  // then brings it to 1.
  run.program->selectionWindow()->close();
  QCOMPARE(run.ends, 0);
  run.program->aboutWindow()->close();
  QCOMPARE(run.ends, 1);
}

// Opens each window in the order of a run and collects its frame, banner and clipped texts,
// comparing them only at the end, so one failure shows the whole set. The expected list below must
// keep this order.
void SettingsWindowTest::WindowFramesAndSizes() {
  DemoFolders folders(false);
  Run run;
  QStringList frames;
  QStringList clipped;
  QStringList banners;
  run.program->Start();
  frames << Frame(run.program->splashWindow());
  banners << run.program->splashWindow()->findChild<QLabel*>("bannerLabel")->text();
  clipped << ClippedTexts(run.program->splashWindow());
  // The start-up routine is called by hand on the next line, so the splash timer is stopped first;
  // otherwise it could fire during the polling below and run the routine a second time.
  run.program->splashWindow()->StartUpTimer()->stop();
  run.program->RunStartUpRoutine();
  frames << Frame(run.program->settingsWindow());
  clipped << ClippedTexts(run.program->settingsWindow());
  run.program->ShowAbout(run.program->settingsWindow());
  frames << Frame(run.program->aboutWindow());
  banners << run.program->aboutWindow()->findChild<QLabel*>("bannerLabel")->text();
  clipped << ClippedTexts(run.program->aboutWindow());
  run.program->settingsWindow()->findChild<QPushButton*>("nextStepButton")->click();
  QTRY_VERIFY(run.program->selectionWindow() != nullptr &&
              run.program->selectionWindow()->isVisible());
  frames << Frame(run.program->selectionWindow());
  clipped << ClippedTexts(run.program->selectionWindow());
  run.program->frontend().ShowProgress();
  frames << Frame(run.program->frontend().progressWindow());
  clipped << ClippedTexts(run.program->frontend().progressWindow());
  run.program->frontend().CloseProgress();

  // Expected sizes are written in twips and converted with the layout's own Twips function, so
  // they are rounded to pixels in the same way as the windows.
  auto size = [](int width, int height) {
    return QStringLiteral("%1x%2").arg(hb::ui::Twips(width)).arg(hb::ui::Twips(height));
  };
  QCOMPARE(frames,
           QStringList({
               "Hangarbroom v5.0: fixed " + size(8865, 4725) + ", tool",
               "Settings: fixed " + size(4740, 6075) + ", tool, close",
               "About Hangarbroom v5.0: fixed " + size(5205, 5775) + ", tool, close",
               "Selecting Aircraft: sizable " + size(5520, 4260) + ", close, minimise, maximise",
               "Processing...: fixed " + size(5340, 2250) + ", tool",
           }));
  // Two equal entries, one from the splash and one from the About window, which must show the same
  // banner.
  QCOMPARE(banners,
           QStringList(2, QStringLiteral("HANGARBROOM VERSION 5.0 FOR FS2002/FS2000/CFS2/FS98")));
  // The fallback font is wider than the classic one; no caption may lose letters to it.
  QCOMPARE(clipped.join(" | "), QString());
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
