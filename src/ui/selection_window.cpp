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
#include <vector>

#include "forms/program_forms.h"
#include "ui/aircraft_list_model.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"
#include "ui/qt_text.h"
#include "ui/restore_window.h"
#include "ui/shared_controls.h"

namespace hb::ui {

namespace {

QString Caption(const forms::Control& control) {
  return QString::fromLatin1(control.caption.c_str());
}

// Where `control` goes in a client area `growX` by `growY` pixels larger than the classic one.
QRect GrownRect(const forms::Control& control, int growX, int growY) {
  const forms::Anchor& anchor = control.anchor;
  return TwipsRect(control.place)
      .adjusted(anchor.moveX ? growX : 0, anchor.moveY ? growY : 0,
                anchor.growX || anchor.moveX ? growX : 0, anchor.growY || anchor.moveY ? growY : 0);
}

}  // namespace

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend,
                                 ProgramHost& host)
    : fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host),
      controller_(fs, folders, frontend, *this) {
  const forms::Form& form = forms::SelectionForm();
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpWindow(this, form);

  auto* menuBar = new QMenuBar(this);
  AddMenus(menuBar);

  client_ = MakeClientArea(this, menuBar, form);
  client_->setMinimumSize(Twips(form.clientWidth), Twips(form.clientHeight));
  client_->installEventFilter(this);
  instructionLabel_ = new QLabel(Caption(form.Find("instructionLabel")), client_);
  instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel_->setWordWrap(true);
  instructionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  aircraftFrame_ = new QGroupBox(Caption(form.Find("aircraftFrame")), client_);
  aircraftFrame_->setObjectName(QStringLiteral("aircraftFrame"));
  listModel_ = new AircraftListModel(controller_.list(), this);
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
  filterBox_->setPlaceholderText(Caption(form.Find("filterBox")));
  filterBox_->setClearButtonEnabled(true);
  filterBox_->installEventFilter(this);
  connect(filterBox_, &QLineEdit::textChanged, this, &SelectionWindow::ApplyFilter);

  removeButton_ = new QPushButton(Caption(form.Find("removeButton")), client_);
  removeButton_->setObjectName(QStringLiteral("removeButton"));
  // Enter on the focused button presses it, as in a dialog.
  removeButton_->setAutoDefault(true);
  connect(removeButton_, &QPushButton::clicked, this, [this] { RemoveLine(SelectedLine()); });
  LayOutControls();

  frontend_.AttachList(listModel_);
  frontend_.SetMessageOwner(this);
}

SelectionWindow::~SelectionWindow() {
  // A window discarded for the settings window goes after the next one has attached its list.
  frontend_.DetachList(listModel_);
}

void SelectionWindow::AddMenus(QMenuBar* menuBar) {
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"emptyTempFolderItem", [this] { controller_.EmptyTempFolder(); }},
      {"emptyUnusedGaugesItem", [this] { controller_.EmptyUnusedGaugesFolder(); }},
      {"restoreItem", [this] { OpenRestoreWindow(); }},
      {"settingsItem",
       [this] {
         if (!controller_.Busy()) {
           host_.ChangeSettings();
         }
       }},
      {"sortBySpaceItem",
       [this] {
         controller_.SortBySpaceFreed(!controller_.SortedBySpaceFreed());
         for (QAction* item : menuItems_) {
           if (item->objectName() == QLatin1String("sortBySpaceItem")) {
             item->setChecked(controller_.SortedBySpaceFreed());
           }
         }
       }},
  };
  for (const forms::Menu& menu : forms::SelectionForm().menus) {
    if (menu.name == "aboutMenu") {
      AddAboutMenu(menuBar, menu, host_);
      continue;
    }
    for (QAction* item : AddMenu(menuBar, menu)->actions()) {
      for (const auto& [name, action] : actions) {
        if (item->objectName() == QLatin1String(name)) {
          connect(item, &QAction::triggered, this, action);
        }
      }
      menuItems_ << item;
    }
  }
}

void SelectionWindow::LayOutControls() {
  const forms::Form& form = forms::SelectionForm();
  const int growX = std::max(0, client_->width() - Twips(form.clientWidth));
  const int growY = std::max(0, client_->height() - Twips(form.clientHeight));
  instructionLabel_->setGeometry(GrownRect(form.Find("instructionLabel"), growX, growY));
  aircraftFrame_->setGeometry(GrownRect(form.Find("aircraftFrame"), growX, growY));
  aircraftList_->setGeometry(GrownRect(form.Find("aircraftList"), growX, growY));
  filterBox_->setGeometry(GrownRect(form.Find("filterBox"), growX, growY));
  removeButton_->setGeometry(GrownRect(form.Find("removeButton"), growX, growY));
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

void SelectionWindow::OpenRestoreWindow() {
  if (controller_.Busy()) {
    return;
  }
  if (restoreWindow_) {
    restoreWindow_->raise();
    restoreWindow_->activateWindow();
    return;
  }
  restoreWindow_ = new RestoreWindow(
      fs_, folders_, [this](const std::string& id) { controller_.Restore(id); }, this);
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
  if (controller_.Busy()) {
    return;
  }
  aircraftList_->setCurrentIndex(listModel_->index(row));
  RemoveLine(listModel_->LineAt(row));
}

void SelectionWindow::RemoveLine(std::optional<std::size_t> line) {
  controller_.Remove(line);
}

void SelectionWindow::ApplyFilter(const QString& text) {
  const std::optional<std::size_t> selected = SelectedLine();
  listModel_->SetFilter(AnsiBytes(text));
  const std::string noMatch = controller_.list().NoMatchLine();
  instructionLabel_->setText(noMatch.empty()
                                 ? Caption(forms::SelectionForm().Find("instructionLabel"))
                                 : ShownText(noMatch));
  if (selected) {
    ShowLine(*selected);
  }
}

void SelectionWindow::ShowLine(std::size_t line) {
  if (const std::optional<int> row = listModel_->RowOf(line)) {
    const QModelIndex index = listModel_->index(*row);
    aircraftList_->setCurrentIndex(index);
    aircraftList_->scrollTo(index);
  }
}

void SelectionWindow::ReorderList(const std::function<void()>& reorder) {
  const std::optional<std::size_t> selected = SelectedLine();
  listModel_->Reorder(reorder);
  if (selected) {
    ShowLine(*selected);
  }
}

QString SelectionWindow::ToolTip(std::size_t line) const {
  return ShownText(controller_.ToolTipOf(line));
}

void SelectionWindow::SetCommandsEnabled(bool enabled) {
  removeButton_->setEnabled(enabled);
  for (QAction* action : menuItems_) {
    action->setEnabled(enabled);
  }
}

void SelectionWindow::DrawPending() {
  frontend_.Flush();
}

void SelectionWindow::CloseWindow() {
  close();
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  if (!controller_.RequestClose()) {
    // Closed while the walk yields: the command finishes first, then the window closes.
    event->ignore();
    return;
  }
  event->accept();
  host_.WindowClosing(this);
}

}  // namespace hb::ui
