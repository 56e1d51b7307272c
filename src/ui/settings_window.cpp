// SettingsWindow's layout and events: drive list, folder list, Text1's drive-root rule, the version
// options, NEXT STEP and EXIT.
#include "ui/settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>

#include "app/settings_file.h"
#include "platform/file_system_error.h"
#include "ui/classic_layout.h"
#include "ui/folder_list.h"
#include "ui/program_host.h"
#include "ui/qt_text.h"

namespace hb::ui {

namespace {

constexpr int kRootRole = Qt::UserRole;

QString Native(const QString& path) {
  return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The drive holding the current directory opens at that directory; any other at its root.
QString CurrentFolderOf(const QString& root) {
  const QString current = Native(QDir::currentPath());
  const QString here = Native(QStorageInfo(QDir::currentPath()).rootPath());
  return here.compare(root, Qt::CaseInsensitive) == 0 ? current : root;
}

}  // namespace

SettingsWindow::SettingsWindow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend,
                               ProgramHost& host)
    : fs_(fs), folders_(folders), frontend_(frontend), host_(host) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Settings"));
  SetWindowBoxes(this, {.closeBox = true});
  setFont(ClassicFont(8.25));

  auto* menuBar = new QMenuBar(this);
  QMenu* abot1 = menuBar->addMenu(QStringLiteral("About"));
  abot1->setObjectName(QStringLiteral("abot1"));
  QAction* about = abot1->addAction(QStringLiteral("About Hangarbroom v5.0"));
  about->setObjectName(QStringLiteral("about"));
  connect(about, &QAction::triggered, this, [this] { host_.ShowAbout(); });
  QWidget* client = MakeClientArea(this, menuBar, 4740, 6075, Border::kFixedDialog);

  auto* frame1 = new QGroupBox(
      QStringLiteral("Select the version of your Microsoft Flight Simulator"), client);
  frame1->setObjectName(QStringLiteral("Frame1"));
  PlaceTwips(frame1, 120, 120, 4455, 1815);
  struct OptionRow {
    const char* name;
    const char* text;
    int y, width, height;
  };
  const OptionRow options[] = {
      {"Option1", "Microsoft Flight Simulator 98", 360, 2295, 255},
      {"Option2", "Microsoft Flight Simulator 2000", 720, 2535, 255},
      {"Option3", "Microsoft Flight Simulator 2002", 1080, 2535, 255},
      {"Option4", "Microsoft Combat Flight Simulator 2", 1440, 2895, 195},
  };
  std::uint8_t version = 1;
  for (const OptionRow& row : options) {
    auto* option = new QRadioButton(QString::fromLatin1(row.text), frame1);
    option->setObjectName(QString::fromLatin1(row.name));
    // The stated heights clip the text on today's fonts; the row keeps its top.
    PlaceTwips(option, 120, row.y, row.width + 600, 300);
    option->setChecked(version == 1);
    connect(option, &QRadioButton::clicked, this,
            [this, version] { folders_.SimVersion = version; });
    ++version;
  }

  auto* frame2 =
      new QGroupBox(QStringLiteral("Select the main folder of your Flight Simulator"), client);
  frame2->setObjectName(QStringLiteral("Frame2"));
  PlaceTwips(frame2, 120, 2040, 4455, 3135);

  drive1_ = new QComboBox(frame2);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  PlaceTwips(drive1_, 240, 360, 2055, 315);
  dir1_ = new FolderList(frame2);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  PlaceTwips(dir1_, 240, 720, 3615, 1215);

  auto* label1 = new QLabel(QStringLiteral("Current Directory:"), frame2);
  label1->setObjectName(QStringLiteral("Label1"));
  PlaceTwips(label1, 240, 2040, 1335, 255);
  FitLabelText(label1);
  text1_ = new QLineEdit(QStringLiteral("-None-"), frame2);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  // Shaded like an inactive border, the classic sign of a box the user cannot type into.
  QPalette shaded = text1_->palette();
  shaded.setColor(QPalette::Base, palette().color(QPalette::Inactive, QPalette::Button));
  text1_->setPalette(shaded);
  PlaceTwips(text1_, 240, 2280, 4095, 285);
  auto* label2 =
      new QLabel(QStringLiteral("Example: \"C:\\Program Files\\Microsoft Games\\FS2002\""), frame2);
  label2->setObjectName(QStringLiteral("Label2"));
  PlaceTwips(label2, 240, 2760, 3975, 255);
  FitLabelText(label2);

  auto* command1 = new QPushButton(QStringLiteral("NEXT STEP"), client);
  command1->setObjectName(QStringLiteral("Command1"));
  PlaceTwips(command1, 120, 5400, 2175, 495);
  auto* command2 = new QPushButton(QStringLiteral("EXIT"), client);
  command2->setObjectName(QStringLiteral("Command2"));
  PlaceTwips(command2, 2400, 5400, 2175, 495);

  connect(text1_, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
  connect(dir1_, &FolderList::pathChanged, this, [this] { OnDirChange(); });
  connect(command1, &QPushButton::clicked, this, [this] { OnNextStep(); });
  connect(command2, &QPushButton::clicked, this, [this] {
    if (!settingsSaved_) {
      host_.EndProgram();
    }
  });

  // Load.
  FillDrives();
  connect(drive1_, &QComboBox::currentIndexChanged, this, [this] { OnDriveChange(); });
  folders_.SimFolder = PathBytes(text1_->text());
  settingsSaved_ = false;
  folders_.SimVersion = 1;
}

void SettingsWindow::FillDrives() {
  QStringList roots;
#ifdef _WIN32
  for (const QFileInfo& drive : QDir::drives()) {
    roots << Native(drive.absoluteFilePath());
  }
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) {
      roots << Native(volume.rootPath());
    }
  }
#endif
  const QString here = Native(QStorageInfo(QDir::currentPath()).rootPath());
  if (!roots.contains(here, Qt::CaseInsensitive)) {
    roots << here;
  }
  roots.removeDuplicates();
  roots.sort(Qt::CaseInsensitive);
  for (const QString& root : roots) {
#ifdef _WIN32
    drive1_->addItem(root.left(2).toLower(), root);
#else
    drive1_->addItem(root, root);
#endif
  }
  const int index = drive1_->findData(here, kRootRole, Qt::MatchFixedString);
  drive1_->setCurrentIndex(index < 0 ? 0 : index);
  dir1_->SetPath(CurrentFolderOf(drive1_->currentData().toString()));
}

void SettingsWindow::OpenFolder(const QString& folder) {
  dir1_->SetPath(folder);
}

void SettingsWindow::OnDriveChange() {
  dir1_->SetPath(CurrentFolderOf(drive1_->currentData().toString()));
  text1_->setText(dir1_->Path());
  folders_.SimFolder = PathBytes(text1_->text());
}

void SettingsWindow::OnDirChange() {
  text1_->setText(dir1_->Path());
  folders_.SimFolder = PathBytes(text1_->text());
}

void SettingsWindow::OnTextChange() {
  // A drive root is shown, and stored, without its separator: C:\ becomes C:. Setting the text
  // re-enters here, and then the text is no longer 3 characters long. Only a drive letter and
  // colon make a root of 3 characters; a POSIX folder such as /ab keeps its separator.
  const QString text = text1_->text();
  if (text.size() == 3 && text.at(1) == QLatin1Char(':')) {
    QString root = text;
    root.remove(QLatin1Char('\\'));
    root.remove(QLatin1Char('/'));
    text1_->setText(root);
  }
}

void SettingsWindow::OnNextStep() {
  if (text1_->text().isEmpty()) {
    frontend_.Warn(kNotSimFolderWarning);
    return;
  }
  try {
    WriteSettingsFile(fs_, folders_);
  } catch (const FileSystemError& error) {
    // Nothing was saved: the window stays, and the user can pick again or leave.
    frontend_.ReportError(std::string("The settings file could not be written: ") + error.what());
    return;
  }
  ResolveSimSubfolders(fs_, folders_);
  settingsSaved_ = true;
  frontend_.Inform(kSettingsSaved);
  close();
  host_.ShowSelectionWindow();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!settingsSaved_) {
    host_.EndProgram();
  }
}

}  // namespace hb::ui
