// SelectionWindow's layout and events.
#include "ui/selection_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <vector>

#include "inventory/build_inventory.h"
#include "removal/empty_working_folders.h"
#include "removal/remove_selected_aircraft.h"
#include "removal/restore_removal.h"
#include "ui/aircraft_list_model.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"
#include "ui/qt_text.h"
#include "ui/restore_window.h"
#include "ui/shared_controls.h"

namespace hb::ui {

namespace {

// The classic client size and places, in twips.
constexpr int kClientWidth = 5520;
constexpr int kClientHeight = 4260;

QRect TwipsRect(int x, int y, int width, int height) {
  return {Twips(x), Twips(y), Twips(width), Twips(height)};
}

}  // namespace

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend,
                                 ProgramHost& host)
    : fs_(fs), folders_(folders), frontend_(frontend), host_(host) {
  setObjectName(QStringLiteral("SelectionWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Selecting Aircraft"));
  SetWindowBoxes(this,
                 {.closeBox = true, .minimiseBox = true, .maximiseBox = true, .inTaskbar = true});
  setFont(ClassicFont(8.25));

  auto* menuBar = new QMenuBar(this);
  AddMenus(menuBar);

  client_ = MakeClientArea(this, menuBar, kClientWidth, kClientHeight, Border::kSizable);
  client_->setMinimumSize(Twips(kClientWidth), Twips(kClientHeight));
  client_->installEventFilter(this);
  instructionLabel_ = new QLabel(
      QStringLiteral("From the following list, select the aircraft you want to remove from your "
                     "Microsoft Flight Simulator folder."),
      client_);
  instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel_->setWordWrap(true);
  instructionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  aircraftFrame_ = new QGroupBox(QStringLiteral("Aircraft List"), client_);
  aircraftFrame_->setObjectName(QStringLiteral("aircraftFrame"));
  listModel_ = new AircraftListModel(this);
  listModel_->SetToolTips([this](std::size_t line) { return ToolTip(line); });
  aircraftList_ = new QListView(aircraftFrame_);
  aircraftList_->setObjectName(QStringLiteral("aircraftList"));
  aircraftList_->setModel(listModel_);
  aircraftList_->setSelectionMode(QAbstractItemView::SingleSelection);
  aircraftList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One line height for all: the view then lays out a large hangar without measuring each line.
  aircraftList_->setUniformItemSizes(true);
  aircraftList_->installEventFilter(this);
  connect(aircraftList_, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { RemoveRow(index.row()); });

  filterBox_ = new QLineEdit(client_);
  filterBox_->setObjectName(QStringLiteral("filterBox"));
  filterBox_->setPlaceholderText(QStringLiteral("Find an aircraft"));
  filterBox_->setClearButtonEnabled(true);
  filterBox_->installEventFilter(this);
  connect(filterBox_, &QLineEdit::textChanged, this, &SelectionWindow::ApplyFilter);

  removeButton_ = new QPushButton(QStringLiteral("REMOVE SELECTED AIRCRAFT"), client_);
  removeButton_->setObjectName(QStringLiteral("removeButton"));
  // Enter on the focused button presses it, as in a dialog.
  removeButton_->setAutoDefault(true);
  connect(removeButton_, &QPushButton::clicked, this, [this] { RemoveLine(SelectedLine()); });
  LayOutControls();

  frontend_.AttachList(listModel_);
  frontend_.SetMessageOwner(this);
}

SelectionWindow::~SelectionWindow() {
  frontend_.AttachList(nullptr);
}

void SelectionWindow::AddMenus(QMenuBar* menuBar) {
  struct MenuItem {
    const char* name;
    const char* text;
    std::function<void()> action;
  };
  struct Menu {
    const char* name;
    const char* text;
    std::vector<MenuItem> items;
  };
  const Menu menus[] = {
      {"tempFolderMenu",
       "Temporaly_Folder",
       {{"emptyTempFolderItem", "Empty Folder",
         [this] { RunCommand([this] { EmptyTempFolder(fs_, folders_, frontend_); }); }}}},
      {"unusedGaugesMenu",
       "Unused_Gauges_Folder",
       {{"emptyUnusedGaugesItem", "Empty Folder",
         [this] { RunCommand([this] { EmptyUnusedGaugesFolder(fs_, folders_, frontend_); }); }}}},
      {"restoreMenu",
       "Restore",
       {{"restoreItem", "Restore a removed aircraft...", [this] { OpenRestoreWindow(); }}}},
  };
  for (const Menu& row : menus) {
    QMenu* menu = menuBar->addMenu(AccessKeyText(row.text));
    menu->setObjectName(QString::fromLatin1(row.name));
    for (const MenuItem& itemRow : row.items) {
      QAction* item = menu->addAction(AccessKeyText(itemRow.text));
      item->setObjectName(QString::fromLatin1(itemRow.name));
      connect(item, &QAction::triggered, this, itemRow.action);
      menuItems_ << item;
    }
  }
  AddAboutMenu(menuBar, host_);
}

void SelectionWindow::LayOutControls() {
  const int growX = std::max(0, client_->width() - Twips(kClientWidth));
  const int growY = std::max(0, client_->height() - Twips(kClientHeight));
  instructionLabel_->setGeometry(TwipsRect(120, 120, 5175, 495).adjusted(0, 0, growX, 0));
  aircraftFrame_->setGeometry(TwipsRect(120, 600, 5175, 2775).adjusted(0, 0, growX, growY));
  aircraftList_->setGeometry(TwipsRect(120, 240, 4935, 2400).adjusted(0, 0, growX, growY));
  // The free space left of the button, centred on the button's height.
  filterBox_->setGeometry(TwipsRect(120, 3690, 2280, 315).translated(0, growY));
  removeButton_->setGeometry(TwipsRect(2520, 3600, 2775, 495).translated(growX, growY));
}

bool SelectionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    LayOutControls();
    return false;
  }
  if (event->type() != QEvent::KeyPress || (watched != aircraftList_ && watched != filterBox_)) {
    return false;
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    filterBox_->clear();
    return true;
  }
  if (watched == aircraftList_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    const QModelIndex current = aircraftList_->currentIndex();
    if (current.isValid()) {
      RemoveRow(current.row());
    }
    return true;
  }
  return false;
}

void SelectionWindow::Load() {
  RunCommand([this] {
    // A removal cut short is dealt with before the list shows what it left.
    OfferRecovery(fs_, folders_, frontend_);
    BuildInventory(fs_, folders_, inventory_, frontend_);
  });
}

void SelectionWindow::OpenRestoreWindow() {
  if (busy_) {
    return;
  }
  if (restoreWindow_) {
    restoreWindow_->raise();
    restoreWindow_->activateWindow();
    return;
  }
  restoreWindow_ = new RestoreWindow(
      fs_, folders_,
      [this](const std::string& id) {
        RunCommand([this, id] { RestoreRemoval(fs_, folders_, inventory_, id, true, frontend_); });
      },
      this);
  restoreWindow_->show();
}

std::optional<std::size_t> SelectionWindow::SelectedLine() const {
  // The selection, not the current row: focus alone makes a line current without choosing it.
  const QModelIndexList selected = aircraftList_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) {
    return std::nullopt;
  }
  return listModel_->LineAt(selected.first().row());
}

void SelectionWindow::RemoveRow(int row) {
  if (busy_) {
    return;
  }
  aircraftList_->setCurrentIndex(listModel_->index(row));
  RemoveLine(listModel_->LineAt(row));
}

void SelectionWindow::RemoveLine(std::optional<std::size_t> line) {
  RunCommand([this, line] { RemoveSelectedAircraft(fs_, folders_, inventory_, line, frontend_); });
}

void SelectionWindow::ApplyFilter(const QString& text) {
  const std::optional<std::size_t> selected = SelectedLine();
  listModel_->SetFilter(AnsiBytes(text));
  if (!selected) {
    return;
  }
  if (const std::optional<int> row = listModel_->RowOf(*selected)) {
    const QModelIndex index = listModel_->index(*row);
    aircraftList_->setCurrentIndex(index);
    aircraftList_->scrollTo(index);
  }
}

QString SelectionWindow::ToolTip(std::size_t line) const {
  const std::vector<std::size_t>& rows = inventory_.ListRows();
  if (line >= rows.size()) {
    return {};
  }
  return ShownText(VariantPlace(folders_, inventory_.AircraftTable()[rows[line]]));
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
  // Lines a command appended without closing a progress window are shown too.
  frontend_.Flush();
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
