// SettingsWindow's layout and events: drive list (the Wine prefix's drives too), folder list, the
// folder box (typed folders, the drive-root rule), the version options, NEXT STEP and EXIT.
#include "ui/settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "app/settings_file.h"
#include "platform/file_system_error.h"
#include "platform/wine_prefix.h"
#include "ui/classic_layout.h"
#include "ui/folder_list.h"
#include "ui/program_host.h"
#include "ui/qt_text.h"
#include "ui/shared_controls.h"

namespace hb::ui {

namespace {

constexpr int kRootRole = Qt::UserRole;

// The drive holding the current directory opens at that directory; any other at its root.
QString CurrentFolderOf(const QString& root) {
  const QString current = NativePath(QDir::currentPath());
  const QString here = NativePath(QStorageInfo(QDir::currentPath()).rootPath());
  return here.compare(root, Qt::CaseInsensitive) == 0 ? current : root;
}

// A drive root is shown, and stored, without its separator: C:\ becomes C:. Only a drive letter
// and colon make a root of 3 characters; a POSIX folder such as /ab keeps its separator.
QString WithoutRootSeparator(QString text) {
  if (text.size() == 3 && text.at(1) == QLatin1Char(':')) {
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('/'));
  }
  return text;
}

QString DecodedPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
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
  AddAboutMenu(menuBar, host_);
  QWidget* client = MakeClientArea(this, menuBar, 4740, 6075, Border::kFixedDialog);

  auto* versionFrame = new QGroupBox(
      QStringLiteral("Select the version of your Microsoft Flight Simulator"), client);
  versionFrame->setObjectName(QStringLiteral("versionFrame"));
  PlaceTwips(versionFrame, 120, 120, 4455, 1815);
  struct OptionRow {
    const char* name;
    const char* text;
    int y, width, height;
  };
  const OptionRow options[] = {
      {"fs98Option", "Microsoft Flight Simulator 98", 360, 2295, 255},
      {"fs2000Option", "Microsoft Flight Simulator 2000", 720, 2535, 255},
      {"fs2002Option", "Microsoft Flight Simulator 2002", 1080, 2535, 255},
      {"cfs2Option", "Microsoft Combat Flight Simulator 2", 1440, 2895, 195},
  };
  std::uint8_t version = 1;
  for (const OptionRow& row : options) {
    auto* option = new QRadioButton(QString::fromLatin1(row.text), versionFrame);
    option->setObjectName(QString::fromLatin1(row.name));
    // The stated heights clip the text on today's fonts; the row keeps its top.
    PlaceTwips(option, 120, row.y, row.width + 600, 300);
    option->setChecked(version == 1);
    connect(option, &QRadioButton::clicked, this,
            [this, version] { folders_.SimVersion = version; });
    ++version;
  }

  auto* folderFrame =
      new QGroupBox(QStringLiteral("Select the main folder of your Flight Simulator"), client);
  folderFrame->setObjectName(QStringLiteral("folderFrame"));
  PlaceTwips(folderFrame, 120, 2040, 4455, 3135);

  driveList_ = new QComboBox(folderFrame);
  driveList_->setObjectName(QStringLiteral("driveList"));
  PlaceTwips(driveList_, 240, 360, 2055, 315);
  folderList_ = new FolderList(folderFrame);
  folderList_->setObjectName(QStringLiteral("folderList"));
  PlaceTwips(folderList_, 240, 720, 3615, 1215);

  auto* currentFolderLabel = new QLabel(QStringLiteral("Current Directory:"), folderFrame);
  currentFolderLabel->setObjectName(QStringLiteral("currentFolderLabel"));
  PlaceTwips(currentFolderLabel, 240, 2040, 1335, 255);
  FitLabelText(currentFolderLabel);
  simFolderText_ = new QLineEdit(QStringLiteral("-None-"), folderFrame);
  simFolderText_->setObjectName(QStringLiteral("simFolderText"));
  PlaceTwips(simFolderText_, 240, 2280, 4095, 285);
  auto* exampleLabel = new QLabel(
      QStringLiteral("Example: \"C:\\Program Files\\Microsoft Games\\FS2002\""), folderFrame);
  exampleLabel->setObjectName(QStringLiteral("exampleLabel"));
  PlaceTwips(exampleLabel, 240, 2760, 3975, 255);
  FitLabelText(exampleLabel);

  auto* nextStepButton = new QPushButton(QStringLiteral("NEXT STEP"), client);
  nextStepButton->setObjectName(QStringLiteral("nextStepButton"));
  PlaceTwips(nextStepButton, 120, 5400, 2175, 495);
  auto* exitButton = new QPushButton(QStringLiteral("EXIT"), client);
  exitButton->setObjectName(QStringLiteral("exitButton"));
  PlaceTwips(exitButton, 2400, 5400, 2175, 495);

  connect(simFolderText_, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
  connect(simFolderText_, &QLineEdit::textEdited, this, [this] { OnTextEdited(); });
  connect(folderList_, &FolderList::pathChanged, this, [this] { OnDirChange(); });
  connect(nextStepButton, &QPushButton::clicked, this, [this] { OnNextStep(); });
  connect(exitButton, &QPushButton::clicked, this, [this] {
    if (!settingsSaved_) {
      host_.EndProgram();
    }
  });

  // Load.
  FillDrives();
  connect(driveList_, &QComboBox::currentIndexChanged, this, [this] { OnDriveChange(); });
  folders_.SimFolder = PathBytes(simFolderText_->text());
  settingsSaved_ = false;
  folders_.SimVersion = 1;
}

void SettingsWindow::FillDrives() {
  // The drives of the Wine prefix come first, as a Windows drive list begins with its letters.
  const std::string winePrefix = FindWinePrefix(PathBytes(QDir::currentPath()));
  for (const WineDrive& drive : ListWineDrives(winePrefix)) {
    driveList_->addItem(QString::fromLatin1(drive.letter), NativePath(DecodedPath(drive.folder)));
  }
  const int firstRoot = driveList_->count();
  QStringList roots;
#ifdef _WIN32
  for (const QFileInfo& drive : QDir::drives()) {
    roots << NativePath(drive.absoluteFilePath());
  }
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) {
      roots << NativePath(volume.rootPath());
    }
  }
#endif
  const QString here = NativePath(QStorageInfo(QDir::currentPath()).rootPath());
  if (!roots.contains(here, Qt::CaseInsensitive)) {
    roots << here;
  }
  roots.removeDuplicates();
  roots.sort(Qt::CaseInsensitive);
  for (const QString& root : roots) {
#ifdef _WIN32
    driveList_->addItem(root.left(2).toLower(), root);
#else
    driveList_->addItem(root, root);
#endif
  }
  // The current directory's own root, not a drive that leads to the same folder.
  int index = firstRoot;
  for (int i = firstRoot; i < driveList_->count(); ++i) {
    if (driveList_->itemData(i, kRootRole).toString().compare(here, Qt::CaseInsensitive) == 0) {
      index = i;
      break;
    }
  }
  driveList_->setCurrentIndex(index);
  folderList_->SetPath(CurrentFolderOf(driveList_->currentData().toString()));
}

void SettingsWindow::OpenFolder(const QString& folder) {
  folderList_->SetPath(folder);
}

void SettingsWindow::OnDriveChange() {
  folderList_->SetPath(CurrentFolderOf(driveList_->currentData().toString()));
  simFolderText_->setText(folderList_->Path());
  folders_.SimFolder = PathBytes(simFolderText_->text());
}

void SettingsWindow::OnDirChange() {
  simFolderText_->setText(folderList_->Path());
  folders_.SimFolder = PathBytes(simFolderText_->text());
}

void SettingsWindow::OnTextChange() {
  // The drive-root rule for the folders the list hands over. Typed text keeps its separator until
  // NEXT STEP: a typed C:\ is on its way to C:\FS.
  if (simFolderText_->isModified()) {
    return;
  }
  const QString text = simFolderText_->text();
  const QString root = WithoutRootSeparator(text);
  if (root != text) {
    simFolderText_->setText(root);
  }
}

void SettingsWindow::OnTextEdited() {
  const std::string typed = PathBytes(simFolderText_->text());
  // A folder written with a drive is looked for in the Wine prefix of the open folder.
  const std::string onDisk =
      HasDriveLetter(typed) ? MapDrivePath(typed, FindWinePrefix(PathBytes(folderList_->Path())))
                            : typed;
  const QFileInfo folder(DecodedPath(onDisk));
  if (typed.empty() || !folder.isDir()) {
    return;
  }
  // The list does not hand its folder back: the box keeps what is being typed.
  const QSignalBlocker quiet(folderList_);
  folderList_->SetPath(onDisk == typed ? folder.absoluteFilePath() : folder.canonicalFilePath());
}

void SettingsWindow::OnNextStep() {
  const QString folder = WithoutRootSeparator(simFolderText_->text());
  if (folder.isEmpty()) {
    frontend_.Warn(kNotSimFolderWarning);
    return;
  }
  folders_.SimFolder = PathBytes(folder);
  try {
    WriteSettingsFile(fs_, folders_);
  } catch (const FileSystemError& error) {
    // Nothing was saved: the window stays, and the user can pick again or leave.
    frontend_.ReportError(std::string("The settings file could not be written: ") + error.what());
    return;
  }
  // The file keeps the folder as given; this run works on the folder it leads to.
  folders_.SimFolder = SimFolderOnDisk(folders_.SimFolder);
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
