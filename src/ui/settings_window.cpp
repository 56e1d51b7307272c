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

#include "app/sim_version.h"
#include "forms/program_forms.h"
#include "forms/settings_step.h"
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

// forms::WithoutRootSeparator on the characters of the box rather than on bytes.
QString WithoutRootSeparator(QString text) {
  if (text.size() == 3 && text.at(1) == QLatin1Char(':')) {
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('/'));
  }
  return text;
}

QString Caption(const forms::Control& control) {
  return QString::fromLatin1(control.caption.c_str());
}

QString DecodedPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

SettingsWindow::SettingsWindow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend,
                               ProgramHost& host)
    : fs_(fs), folders_(folders), frontend_(frontend), host_(host) {
  const forms::Form& form = forms::SettingsForm();
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpWindow(this, form);

  auto* menuBar = new QMenuBar(this);
  AddAboutMenu(menuBar, form.menus.front(), host_);
  QWidget* client = MakeClientArea(this, menuBar, form);

  auto* versionFrame = new QGroupBox(Caption(form.Find("versionFrame")), client);
  PlaceControl(versionFrame, form.Find("versionFrame"));
  for (const SimVersionRow& version : kSimVersions) {
    const forms::Control& control = form.Find(std::string(version.option));
    auto* option = new QRadioButton(Caption(control), versionFrame);
    PlaceControl(option, control);
    option->setChecked(version.code == kFirstSimVersion);
    connect(option, &QRadioButton::clicked, this,
            [this, code = version.code] { folders_.SimVersion = code; });
  }

  auto* folderFrame = new QGroupBox(Caption(form.Find("folderFrame")), client);
  PlaceControl(folderFrame, form.Find("folderFrame"));

  driveList_ = new QComboBox(folderFrame);
  PlaceControl(driveList_, form.Find("driveList"));
  folderList_ = new FolderList(folderFrame);
  PlaceControl(folderList_, form.Find("folderList"));

  auto* currentFolderLabel = new QLabel(Caption(form.Find("currentFolderLabel")), folderFrame);
  PlaceControl(currentFolderLabel, form.Find("currentFolderLabel"));
  FitLabelText(currentFolderLabel);
  simFolderText_ = new QLineEdit(Caption(form.Find("simFolderText")), folderFrame);
  PlaceControl(simFolderText_, form.Find("simFolderText"));
  auto* exampleLabel = new QLabel(Caption(form.Find("exampleLabel")), folderFrame);
  PlaceControl(exampleLabel, form.Find("exampleLabel"));
  FitLabelText(exampleLabel);

  auto* nextStepButton = new QPushButton(Caption(form.Find("nextStepButton")), client);
  PlaceControl(nextStepButton, form.Find("nextStepButton"));
  auto* exitButton = new QPushButton(Caption(form.Find("exitButton")), client);
  PlaceControl(exitButton, form.Find("exitButton"));

  connect(simFolderText_, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
  connect(simFolderText_, &QLineEdit::textEdited, this, [this] { OnTextEdited(); });
  connect(folderList_, &FolderList::pathChanged, this, [this] { OnDirChange(); });
  connect(nextStepButton, &QPushButton::clicked, this, [this] { OnNextStep(); });
  connect(exitButton, &QPushButton::clicked, this, [this] { close(); });

  // Load.
  FillDrives();
  connect(driveList_, &QComboBox::currentIndexChanged, this, [this] { OnDriveChange(); });
  folders_.SimFolder = PathBytes(simFolderText_->text());
  settingsSaved_ = false;
  folders_.SimVersion = kFirstSimVersion;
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
  if (!forms::SaveSimFolder(fs_, folders_, PathBytes(folder), frontend_)) {
    return;
  }
  settingsSaved_ = true;
  close();
  host_.ShowSelectionWindow();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!settingsSaved_) {
    host_.SettingsAbandoned();
  }
}

}  // namespace hb::ui
