// SettingsWindow's layout and events: drive list, folder list, the folder box's drive-root rule,
// the version options, NEXT STEP and EXIT.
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
  simFolderText_->setReadOnly(true);
  // Shaded like an inactive border, the classic sign of a box the user cannot type into.
  QPalette shaded = simFolderText_->palette();
  shaded.setColor(QPalette::Base, palette().color(QPalette::Inactive, QPalette::Button));
  simFolderText_->setPalette(shaded);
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
  const int index = driveList_->findData(here, kRootRole, Qt::MatchFixedString);
  driveList_->setCurrentIndex(index < 0 ? 0 : index);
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
  // A drive root is shown, and stored, without its separator: C:\ becomes C:. Setting the text
  // re-enters here, and then the text is no longer 3 characters long. Only a drive letter and
  // colon make a root of 3 characters; a POSIX folder such as /ab keeps its separator.
  const QString text = simFolderText_->text();
  if (text.size() == 3 && text.at(1) == QLatin1Char(':')) {
    QString root = text;
    root.remove(QLatin1Char('\\'));
    root.remove(QLatin1Char('/'));
    simFolderText_->setText(root);
  }
}

void SettingsWindow::OnNextStep() {
  if (simFolderText_->text().isEmpty()) {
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
