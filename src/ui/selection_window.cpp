// SelectionWindow's layout and events.
#include "ui/selection_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <exception>

#include "inventory/build_inventory.h"
#include "removal/empty_working_folders.h"
#include "removal/remove_selected_aircraft.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"

namespace hb::ui {

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend,
                                 ProgramHost& host)
    : fs_(fs), folders_(folders), frontend_(frontend), host_(host) {
  setObjectName(QStringLiteral("SelectionWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Selecting Aircraft"));
  SetWindowBoxes(this, {.closeBox = true, .minimiseBox = true, .inTaskbar = true});
  setFont(ClassicFont(8.25));

  auto* menuBar = new QMenuBar(this);
  struct MenuRow {
    const char* menuName;
    const char* menuText;
    const char* itemName;
    const char* itemText;
    std::function<void()> action;
  };
  const MenuRow menus[] = {
      {"tmp_dir", "Temporaly_Folder", "empty_dir", "Empty Folder",
       [this] { RunCommand([this] { EmptyTempFolder(fs_, folders_, frontend_); }); }},
      {"unused_gaufol1", "Unused_Gauges_Folder", "empty_unused_fol1", "Empty Folder",
       [this] { RunCommand([this] { EmptyUnusedGaugesFolder(fs_, folders_, frontend_); }); }},
  };
  for (const MenuRow& row : menus) {
    QMenu* menu = menuBar->addMenu(QString::fromLatin1(row.menuText));
    menu->setObjectName(QString::fromLatin1(row.menuName));
    QAction* item = menu->addAction(QString::fromLatin1(row.itemText));
    item->setObjectName(QString::fromLatin1(row.itemName));
    connect(item, &QAction::triggered, this, row.action);
    commands_ << item;
  }
  QMenu* abot = menuBar->addMenu(QStringLiteral("About"));
  abot->setObjectName(QStringLiteral("abot"));
  QAction* about = abot->addAction(QStringLiteral("About Hangarbroom v5.0"));
  about->setObjectName(QStringLiteral("about"));
  connect(about, &QAction::triggered, this, [this] { host_.ShowAbout(); });

  QWidget* client = MakeClientArea(this, menuBar, 5520, 4260, Border::kSizable);
  auto* label1 = new QLabel(
      QStringLiteral("From the following list, select the aircraft you want to remove from your "
                     "Microsoft Flight Simulator folder."),
      client);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setWordWrap(true);
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(label1, 120, 120, 5175, 495);

  auto* frame1 = new QGroupBox(QStringLiteral("Aircraft List"), client);
  frame1->setObjectName(QStringLiteral("Frame1"));
  PlaceTwips(frame1, 120, 600, 5175, 2775);
  list1_ = new QListWidget(frame1);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setSelectionMode(QAbstractItemView::SingleSelection);
  list1_->setSortingEnabled(false);
  PlaceTwips(list1_, 120, 240, 4935, 2400);

  command1_ = new QPushButton(QStringLiteral("REMOVE SELECTED AIRCRAFT"), client);
  command1_->setObjectName(QStringLiteral("Command1"));
  PlaceTwips(command1_, 2520, 3600, 2775, 495);
  connect(command1_, &QPushButton::clicked, this, [this] {
    RunCommand([this] { RemoveSelectedAircraft(fs_, folders_, inventory_, frontend_); });
  });

  frontend_.AttachList(list1_);
  frontend_.SetMessageOwner(this);
}

SelectionWindow::~SelectionWindow() {
  frontend_.AttachList(nullptr);
}

void SelectionWindow::Load() {
  RunCommand([this] { BuildInventory(fs_, folders_, inventory_, frontend_); });
}

void SelectionWindow::SetCommandsEnabled(bool enabled) {
  command1_->setEnabled(enabled);
  for (QAction* action : commands_) {
    action->setEnabled(enabled);
  }
}

void SelectionWindow::RunCommand(const std::function<void()>& work) {
  if (busy_) {
    return;
  }
  busy_ = true;
  SetCommandsEnabled(false);
  try {
    work();
  } catch (const std::exception& error) {
    // The routines report what they expect; anything else must not take the program down
    // with the user's files half-handled and no word said.
    frontend_.CloseProgress();
    frontend_.ReportError(error.what());
  }
  SetCommandsEnabled(true);
  busy_ = false;
  if (closeRequested_) {
    close();
  }
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // Closed while the walk yields: finish the command first, then close.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  event->accept();
  host_.WindowClosing(this);
}

}  // namespace hb::ui
