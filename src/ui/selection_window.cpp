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
#include "ui/shared_controls.h"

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
      {"tempFolderMenu", "Temporaly_Folder", "emptyTempFolderItem", "Empty Folder",
       [this] { RunCommand([this] { EmptyTempFolder(fs_, folders_, frontend_); }); }},
      {"unusedGaugesMenu", "Unused_Gauges_Folder", "emptyUnusedGaugesItem", "Empty Folder",
       [this] { RunCommand([this] { EmptyUnusedGaugesFolder(fs_, folders_, frontend_); }); }},
  };
  for (const MenuRow& row : menus) {
    QMenu* menu = menuBar->addMenu(QString::fromLatin1(row.menuText));
    menu->setObjectName(QString::fromLatin1(row.menuName));
    QAction* item = menu->addAction(QString::fromLatin1(row.itemText));
    item->setObjectName(QString::fromLatin1(row.itemName));
    connect(item, &QAction::triggered, this, row.action);
    menuItems_ << item;
  }
  AddAboutMenu(menuBar, host_);

  QWidget* client = MakeClientArea(this, menuBar, 5520, 4260, Border::kSizable);
  auto* instructionLabel = new QLabel(
      QStringLiteral("From the following list, select the aircraft you want to remove from your "
                     "Microsoft Flight Simulator folder."),
      client);
  instructionLabel->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel->setWordWrap(true);
  instructionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(instructionLabel, 120, 120, 5175, 495);

  auto* aircraftFrame = new QGroupBox(QStringLiteral("Aircraft List"), client);
  aircraftFrame->setObjectName(QStringLiteral("aircraftFrame"));
  PlaceTwips(aircraftFrame, 120, 600, 5175, 2775);
  aircraftList_ = new QListWidget(aircraftFrame);
  aircraftList_->setObjectName(QStringLiteral("aircraftList"));
  aircraftList_->setSelectionMode(QAbstractItemView::SingleSelection);
  aircraftList_->setSortingEnabled(false);
  PlaceTwips(aircraftList_, 120, 240, 4935, 2400);

  removeButton_ = new QPushButton(QStringLiteral("REMOVE SELECTED AIRCRAFT"), client);
  removeButton_->setObjectName(QStringLiteral("removeButton"));
  PlaceTwips(removeButton_, 2520, 3600, 2775, 495);
  connect(removeButton_, &QPushButton::clicked, this, [this] {
    RunCommand(
        [this] { RemoveSelectedAircraft(fs_, folders_, inventory_, SelectedLine(), frontend_); });
  });

  frontend_.AttachList(aircraftList_);
  frontend_.SetMessageOwner(this);
}

SelectionWindow::~SelectionWindow() {
  frontend_.AttachList(nullptr);
}

void SelectionWindow::Load() {
  RunCommand([this] { BuildInventory(fs_, folders_, inventory_, frontend_); });
}

std::optional<std::size_t> SelectionWindow::SelectedLine() const {
  // The selection, not the current row: focus alone makes a line current without choosing it.
  const QList<QListWidgetItem*> selected = aircraftList_->selectedItems();
  if (selected.isEmpty()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(aircraftList_->row(selected.first()));
}

void SelectionWindow::SetCommandsEnabled(bool enabled) {
  removeButton_->setEnabled(enabled);
  for (QAction* action : menuItems_) {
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
