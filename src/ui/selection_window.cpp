// SelectionWindow's layout and events.
#include "ui/selection_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "forms/preview_pane.h"
#include "forms/program_forms.h"
#include "ui/aircraft_list_model.h"
#include "ui/classic_layout.h"
#include "ui/picture_pane.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"
#include "ui/qt_text.h"
#include "ui/restore_window.h"
#include "ui/shared_controls.h"

namespace hb::ui {

namespace {

// Builds the aircraft selection window from the control table of forms::SelectionForm and turns
// clicks, keys and menu commands into calls on the controller. The controller answers through the
// view overrides, which enable commands, redraw, reorder or close. The model's rows are what the
// view shows, while commands take list lines, so each selection is translated through listModel_
// before it is used. Changes to the visible rows go through ChangeRows, which carries the
// selection across and refreshes the instruction text and the preview. The preview follows both
// the selection and the window's size, since the picture pane is hidden when there is no room for
// it.
QString Caption(const forms::Control& control) {
  return QString::fromLatin1(control.caption.c_str());
}

// Where `control` goes in a client area `growX` by `growY` pixels larger than the classic one.
QRect GrownRect(const forms::Control& control, int growX, int growY) {
  // A moving control shifts both edges and keeps its size; a growing one shifts only its far edge.
  // With growX 100, a control from x 10 to 50 goes to 110 to 150 under moveX, and to 10 to 150
  // under growX alone.
  const forms::Anchor& anchor = control.anchor;
  return TwipsRect(control.place)
      .adjusted(anchor.moveX ? growX : 0, anchor.moveY ? growY : 0,
                anchor.growX || anchor.moveX ? growX : 0, anchor.growY || anchor.moveY ? growY : 0);
}

}  // namespace

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend,
                                 ProgramHost& host, PictureLoader loader)
    : fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host),
      controller_(fs, folders, frontend, *this),
      preview_(fs, controller_, *this, std::move(loader)) {
  const forms::Form& form = forms::SelectionForm();
  // Qt deletes the window after an accepted close, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpWindow(this, form);

  auto* menuBar = new QMenuBar(this);
  AddMenus(menuBar);

  client_ = MakeClientArea(this, menuBar, form);
  client_->setMinimumSize(Twips(form.clientWidth), Twips(form.clientHeight));
  // Resizes of the client area arrive in eventFilter, which places the controls again.
  client_->installEventFilter(this);
  instructionLabel_ = new QLabel(Caption(form.Find("instructionLabel")), client_);
  instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel_->setWordWrap(true);
  instructionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  aircraftFrame_ = new QGroupBox(Caption(form.Find("aircraftFrame")), client_);
  aircraftFrame_->setObjectName(QStringLiteral("aircraftFrame"));
  // The model reads the controller's own list, which exists by now because controller_ is built in
  // the initializer list.
  listModel_ = new AircraftListModel(controller_.list(), this);
  listModel_->SetToolTips([this](std::size_t line) { return ToolTip(line); });
  aircraftList_ = new QListView(aircraftFrame_);
  aircraftList_->setObjectName(QStringLiteral("aircraftList"));
  aircraftList_->setModel(listModel_);
  aircraftList_->setSelectionMode(form.Find("aircraftList").extendedSelection
                                      ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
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
  connect(removeButton_, &QPushButton::clicked, this, [this] { RemoveLines(SelectedLines()); });

  previewPane_ = new PicturePane(client_);
  previewPane_->setObjectName(QString::fromLatin1(forms::kPreviewPaneName));
  previewCaption_ = new QLabel(client_);
  previewCaption_->setObjectName(QString::fromLatin1(forms::kPreviewCaptionName));
  previewCaption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // This has to follow setModel, which gives the view a new selection model; a connection made
  // earlier would listen to the old one.
  connect(aircraftList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdatePreview(); });
  // A first layout by hand, so that the controls have their places before any resize event comes.
  LayOutControls();

  frontend_.AttachList(listModel_);
  frontend_.SetMessageOwner(this);
}

SelectionWindow::~SelectionWindow() {
  // A window discarded for the settings window goes after the next one has attached its list.
  frontend_.DetachList(listModel_);
}

// Items are matched to their actions by object name. An item without an entry in the table is
// still added to menuItems_, so it is enabled and disabled with the others. connect copies each
// action, so the table may go out of scope when this returns.
void SelectionWindow::AddMenus(QMenuBar* menuBar) {
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"emptyTempFolderItem", [this] { controller_.EmptyTempFolder(); }},
      {"emptyUnusedGaugesItem", [this] { controller_.EmptyUnusedGaugesFolder(); }},
      {"restoreItem", [this] { OpenRestoreWindow(); }},
      {"checkHangarItem", [this] { CheckHangar(); }},
      {"findingsOnlyItem", [this] { ShowOnlyFindings(findingsOnlyItem_->isChecked()); }},
      {"settingsItem",
       [this] {
         // Changing the settings can discard this window, so the command is ignored while another
         // one runs.
         if (!controller_.Busy()) {
           host_.ChangeSettings();
         }
       }},
      {"showPictureItem", [this] { WidenForPicture(); }},
      {"sortBySpaceItem",
       [this] {
         // A checkable item has already flipped its own tick when triggered arrives. The tick is
         // therefore set from the controller afterwards, so it shows the order actually in use.
         // setChecked does not emit triggered, so this does not run again.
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
      // The About items stay out of menuItems_, so they remain enabled while a command runs.
      AddAboutMenu(menuBar, menu, host_);
      continue;
    }
    for (QAction* item : AddMenu(menuBar, menu)->actions()) {
      for (const auto& [name, action] : actions) {
        if (item->objectName() == QLatin1String(name)) {
          connect(item, &QAction::triggered, this, action);
        }
      }
      if (item->objectName() == QLatin1String("findingsOnlyItem")) {
        findingsOnlyItem_ = item;
      }
      menuItems_ << item;
    }
  }
}

void SelectionWindow::LayOutControls() {
  const forms::Form& form = forms::SelectionForm();
  // Growth is measured from the classic size and never falls below zero: with a classic width of
  // 600 pixels, a client 700 wide gives 100 and one 580 wide gives 0.
  const int growX = std::max(0, client_->width() - Twips(form.clientWidth));
  const int growY = std::max(0, client_->height() - Twips(form.clientHeight));
  const forms::PreviewPlaces pane = forms::PlacePreview(growX, growY, Twips);
  instructionLabel_->setGeometry(GrownRect(form.Find("instructionLabel"), growX, growY));
  // The frame and the list widen by the share PlacePreview leaves them, not by the whole of growX.
  aircraftFrame_->setGeometry(GrownRect(form.Find("aircraftFrame"), pane.listGrowX, growY));
  aircraftList_->setGeometry(GrownRect(form.Find("aircraftList"), pane.listGrowX, growY));
  filterBox_->setGeometry(GrownRect(form.Find("filterBox"), growX, growY));
  removeButton_->setGeometry(GrownRect(form.Find("removeButton"), growX, growY));
  previewPane_->setGeometry(pane.picture.x, pane.picture.y, pane.picture.width,
                            pane.picture.height);
  previewCaption_->setGeometry(pane.caption.x, pane.caption.y, pane.caption.width,
                               pane.caption.height);
  previewPane_->setVisible(pane.shown);
  previewCaption_->setVisible(pane.shown);
  // The preview is asked for again only when the pane appears or disappears, not at every step of
  // a resize. previewShown_ is set first because UpdatePreview reads it.
  if (pane.shown != previewShown_) {
    previewShown_ = pane.shown;
    UpdatePreview();
  }
}

void SelectionWindow::UpdatePreview() {
  preview_.Select(previewShown_ ? PreviewLine() : std::nullopt);
}

void SelectionWindow::WidenForPicture() {
  // The width still missing: with a classic width of 600, a widening of 200 and a client 650 wide,
  // 150 pixels are added. Zero or less means the window is wide enough already.
  const int wanted =
      Twips(forms::SelectionForm().clientWidth) + Twips(forms::kPreviewWidening) - client_->width();
  if (wanted <= 0 || isMaximized() || isFullScreen()) {
    return;
  }
  QRect frame = geometry();
  frame.setWidth(frame.width() + wanted);
  // Kept on the screen: the window moves left as far as it must.
  if (const QScreen* shown = screen(); shown != nullptr) {
    const QRect room = shown->availableGeometry();
    if (frame.right() > room.right()) {
      // A window wider than the screen keeps its left edge in view and runs over on the right. On
      // a screen from 0 to 1023, a 1200 pixel window gets its right edge at 1199, so its left edge
      // is at 0.
      frame.moveRight(std::max(room.right(), room.left() + frame.width() - 1));
    }
  }
  setGeometry(frame);
}

void SelectionWindow::WakeForPicture() {
  // From the worker: the result is taken on the window's thread, or not at all once it has gone.
  QMetaObject::invokeMethod(
      this, [this] { preview_.Deliver(); }, Qt::QueuedConnection);
}

void SelectionWindow::ShowPicture(const Picture& picture) {
  previewPane_->SetPicture(picture);
}

void SelectionWindow::ShowPictureText(const std::string& text) {
  previewPane_->SetText(ShownText(text));
}

void SelectionWindow::ShowCaption(const std::string& text) {
  previewCaption_->setText(ShownText(text));
}

bool SelectionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    LayOutControls();
    // False lets the client area handle its own resize as well.
    return false;
  }
  if (event->type() != QEvent::KeyPress || (watched != aircraftList_ && watched != filterBox_)) {
    return false;
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    // Works from the list as well as from the box. Clearing a box with text in it emits
    // textChanged, which brings the hidden lines back through ApplyFilter.
    filterBox_->clear();
    return true;
  }
  if (watched == aircraftList_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Enter takes the selection it stands in; on a line outside it, that line alone.
    const QModelIndex current = aircraftList_->currentIndex();
    if (current.isValid() && aircraftList_->selectionModel()->isSelected(current)) {
      RemoveLines(SelectedLines());
    } else if (current.isValid()) {
      RemoveRow(current.row());
    }
    // Enter is consumed even when no line is current, so the view does not act on it too.
    return true;
  }
  return false;
}

void SelectionWindow::OpenRestoreWindow() {
  if (controller_.Busy()) {
    return;
  }
  // The QPointer turns null once the restore window is destroyed, and the next call then makes a
  // new one.
  if (restoreWindow_) {
    restoreWindow_->raise();
    restoreWindow_->activateWindow();
    return;
  }
  restoreWindow_ = new RestoreWindow(
      fs_, folders_, [this](const std::string& id) { controller_.Restore(id); }, this);
  restoreWindow_->show();
}

std::vector<std::size_t> SelectionWindow::SelectedLines() const {
  // The selection, not the current row: focus alone makes a line current without choosing it.
  std::vector<std::size_t> rows;
  // Ranges come in no fixed order: choosing rows 2 to 4 and then row 0 can give 2, 3, 4, 0.
  // LinesAt turns these view rows into list lines, which differ from them as soon as the list is
  // narrowed.
  for (const QItemSelectionRange& range : aircraftList_->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      rows.push_back(static_cast<std::size_t>(row));
    }
  }
  return listModel_->LinesAt(rows);
}

std::optional<std::size_t> SelectionWindow::PreviewLine() const {
  const QModelIndex current = aircraftList_->currentIndex();
  if (current.isValid() && aircraftList_->selectionModel()->isSelected(current)) {
    return listModel_->LineAt(current.row());
  }
  // The current line can be unselected, for instance after Ctrl+click has toggled it off.
  const std::vector<std::size_t> selected = SelectedLines();
  return selected.empty() ? std::nullopt : std::optional<std::size_t>(selected.front());
}

std::optional<std::size_t> SelectionWindow::CurrentLine() const {
  const QModelIndex current = aircraftList_->currentIndex();
  return current.isValid() ? listModel_->LineAt(current.row()) : std::nullopt;
}

void SelectionWindow::RemoveRow(int row) {
  // Checked before the selection is touched, so a double-click during a command leaves it as it
  // was.
  if (controller_.Busy()) {
    return;
  }
  // Alone whatever modifier is held: the view would let Ctrl toggle it off.
  aircraftList_->selectionModel()->setCurrentIndex(listModel_->index(row),
                                                   QItemSelectionModel::ClearAndSelect);
  RemoveLines(listModel_->LinesAt({static_cast<std::size_t>(row)}));
}

// The button, Enter and the double-click all end here. Nothing filters out an empty selection, so
// the controller is called with no lines when the button is pressed with none selected.
void SelectionWindow::RemoveLines(const std::vector<std::size_t>& lines) {
  controller_.Remove(lines);
}

void SelectionWindow::ApplyFilter(const QString& text) {
  // Capturing `text` by reference is enough, because ChangeRows runs the change before it returns.
  ChangeRows([this, &text] { listModel_->SetFilter(AnsiBytes(text)); });
}

void SelectionWindow::ShowNoMatchLine() {
  const std::string noMatch = controller_.list().NoMatchLine();
  // An empty text from the list means there is nothing to report, and the usual instruction comes
  // back.
  instructionLabel_->setText(noMatch.empty()
                                 ? Caption(forms::SelectionForm().Find("instructionLabel"))
                                 : ShownText(noMatch));
}

void SelectionWindow::CheckHangar() {
  if (controller_.Busy()) {
    return;
  }
  controller_.CheckHangar();
  // The narrowed rows still come from the previous check, so they are chosen again.
  // ShowOnlyFindings repeats the check only if the findings are still not current.
  if (controller_.ShowsOnlyFindings()) {
    ShowOnlyFindings(true);
  }
}

void SelectionWindow::ShowOnlyFindings(bool only) {
  if (controller_.Busy()) {
    // The click has already flipped the tick; it is put back to match the list, which stays
    // unchanged.
    findingsOnlyItem_->setChecked(controller_.ShowsOnlyFindings());
    return;
  }
  // The check has to come before the rows change, since the narrowing relies on its findings.
  if (only && !controller_.FindingsAreCurrent()) {
    controller_.CheckHangar();
  }
  ChangeRows([this, only] {
    // The outer ChangeRows looks after the selection, while the model's own wraps the change to
    // its rows.
    listModel_->ChangeRows([this, only] { controller_.ShowOnlyFindings(only); });
  });
  findingsOnlyItem_->setChecked(controller_.ShowsOnlyFindings());
}

void SelectionWindow::ChangeRows(const std::function<void()>& change) {
  const std::vector<std::size_t> selected = SelectedLines();
  const std::optional<std::size_t> caretLine = CurrentLine();
  change();
  ShowNoMatchLine();
  const RowSelection kept = listModel_->SelectionOf(selected, caretLine);
  // Without a row for the caret nothing is selected again, but the preview still has to let go of
  // its old line.
  if (!kept.caret) {
    UpdatePreview();
    return;
  }
  // Through the selection model: the view would read a Shift or Ctrl held for typing as a
  // wish to extend or toggle. The reset left no anchor, so Shift extends from the caret.
  const QModelIndex caret = listModel_->index(static_cast<int>(*kept.caret));
  // The caret goes first, since ClearAndSelect would wipe out any rows selected before it.
  aircraftList_->selectionModel()->setCurrentIndex(caret, QItemSelectionModel::ClearAndSelect);
  QItemSelection rest;
  // Neighbouring rows are joined into one range with both ends included, so rows 2, 3, 4 and 7
  // become 2 to 4 and 7 to 7.
  for (const auto& [first, last] : RowRuns(kept.rows)) {
    rest.select(listModel_->index(static_cast<int>(first)),
                listModel_->index(static_cast<int>(last)));
  }
  aircraftList_->selectionModel()->select(rest, QItemSelectionModel::Select);
  aircraftList_->scrollTo(caret);
  // A line the change hid has left the selection without a word from the view.
  UpdatePreview();
}

void SelectionWindow::ReorderList(const std::function<void()>& reorder) {
  ChangeRows([this, &reorder] { listModel_->ChangeRows(reorder); });
}

QString SelectionWindow::ToolTip(std::size_t line) const {
  return ShownText(controller_.ToolTipOf(line));
}

// Only the button and the items in menuItems_ are switched; the list and the filter box stay
// usable during a command, which is why their handlers rely on Busy or on the controller.
void SelectionWindow::SetCommandsEnabled(bool enabled) {
  removeButton_->setEnabled(enabled);
  for (QAction* action : menuItems_) {
    action->setEnabled(enabled);
  }
  // A rebuild shows every line again.
  if (findingsOnlyItem_ != nullptr && findingsOnlyItem_->isChecked() &&
      !controller_.ShowsOnlyFindings()) {
    findingsOnlyItem_->setChecked(false);
    ShowNoMatchLine();
  }
}

void SelectionWindow::DrawPending() {
  // Flushed first, so that the preview is chosen from the rows as they now stand.
  frontend_.Flush();
  // The rebuild after a command empties the list, and with it the selection, unannounced.
  UpdatePreview();
}

// close() leads to closeEvent, so the controller is asked through RequestClose on this path too.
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
  // Told while the window still exists; its deletion follows the accepted close.
  host_.WindowClosing(this);
}

}  // namespace hb::ui
