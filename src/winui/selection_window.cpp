// SelectionWindow's events: the list and its filter, the removal, the menus, the hold-off.
#include "winui/selection_window.h"

#include <exception>

#include "forms/program_forms.h"
#include "inventory/build_inventory.h"
#include "platform/byte_text.h"
#include "removal/empty_working_folders.h"
#include "removal/remove_selected_aircraft.h"
#include "removal/restore_removal.h"
#include "winui/classic_font.h"

namespace hb::winui {

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                                 ProgramHost& host)
    : FormWindow(forms::SelectionForm(), nullptr),
      fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host) {
  Create();
  frontend_.AttachList(this);
  frontend_.SetMessageOwner(Handle());
}

SelectionWindow::~SelectionWindow() {
  frontend_.AttachList(nullptr);
}

void SelectionWindow::Load() {
  RunCommand([this] {
    // A removal cut short is dealt with before the list shows what it left.
    OfferRecovery(fs_, folders_, frontend_);
    BuildInventory(fs_, folders_, inventory_, frontend_);
  });
}

void SelectionWindow::Clear() {
  titles_.clear();
  keys_.clear();
  rows_.clear();
  SendMessageW(Control("aircraftList"), LB_RESETCONTENT, 0, 0);
}

bool SelectionWindow::Matches(std::size_t line) const {
  return !filter_ || keys_[line].find(*filter_) != std::string::npos;
}

void SelectionWindow::Append(const std::string& title) {
  titles_.push_back(title);
  keys_.push_back(ToLower(title));
  if (Matches(keys_.size() - 1)) {
    rows_.push_back(keys_.size() - 1);
    SendMessageW(Control("aircraftList"), LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Wide(title).c_str()));
  }
}

void SelectionWindow::ApplyFilter() {
  const std::string text = ControlText("filterBox");
  std::optional<std::string> filter;
  if (!text.empty()) {
    filter = ToLower(text);
  }
  if (filter == filter_) {
    return;
  }
  const std::optional<std::size_t> selected = SelectedLine();
  filter_ = filter;
  HWND list = Control("aircraftList");
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  rows_.clear();
  for (std::size_t line = 0; line < keys_.size(); ++line) {
    if (Matches(line)) {
      rows_.push_back(line);
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(titles_[line]).c_str()));
      if (selected == line) {
        SendMessageW(list, LB_SETCURSEL, rows_.size() - 1, 0);
      }
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::optional<std::size_t> SelectionWindow::SelectedLine() const {
  const LRESULT row = SendMessageW(Control("aircraftList"), LB_GETCURSEL, 0, 0);
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return std::nullopt;
  }
  return rows_[static_cast<std::size_t>(row)];
}

void SelectionWindow::RemoveLine(std::optional<std::size_t> line) {
  RunCommand([this, line] { RemoveSelectedAircraft(fs_, folders_, inventory_, line, frontend_); });
}

void SelectionWindow::OpenRestoreWindow() {
  if (restoreWindow_ && restoreWindow_->Open()) {
    SetForegroundWindow(restoreWindow_->Handle());
    return;
  }
  restoreWindow_ = std::make_unique<RestoreWindow>(
      fs_, folders_, Handle(),
      [this](const std::string& id) {
        RunCommand([this, id] { RestoreRemoval(fs_, folders_, inventory_, id, true, frontend_); });
      },
      [] {});
  restoreWindow_->Show(Handle());
}

void SelectionWindow::RunCommand(const std::function<void()>& work) {
  if (busy_) {
    return;
  }
  busy_ = true;
  // Input is held off, not the painting: a disabled window still draws what the walk lists.
  EnableWindow(Handle(), FALSE);
  if (restoreWindow_ && restoreWindow_->Open()) {
    EnableWindow(restoreWindow_->Handle(), FALSE);
  }
  try {
    work();
  } catch (const std::exception& error) {
    // The routines report what they expect; anything else must not take the program down
    // with the user's files half-handled and no word said.
    frontend_.CloseProgress();
    frontend_.ReportError(error.what());
  }
  frontend_.Flush();
  if (restoreWindow_ && restoreWindow_->Open()) {
    EnableWindow(restoreWindow_->Handle(), TRUE);
  }
  EnableWindow(Handle(), TRUE);
  busy_ = false;
  if (closeRequested_) {
    OnClose();
  }
}

void SelectionWindow::OnCommand(int id, int code, HWND) {
  if (busy_) {
    return;
  }
  if ((id == ControlId("removeButton") && code == BN_CLICKED) ||
      (id == ControlId("aircraftList") && code == LBN_DBLCLK) ||
      (id == IDOK && GetFocus() == Control("aircraftList"))) {
    RemoveLine(SelectedLine());
  } else if (id == IDCANCEL) {
    SetControlText("filterBox", "");
  } else if (id == ControlId("filterBox") && code == EN_CHANGE) {
    ApplyFilter();
  } else if (id == MenuId("emptyTempFolderItem")) {
    RunCommand([this] { EmptyTempFolder(fs_, folders_, frontend_); });
  } else if (id == MenuId("emptyUnusedGaugesItem")) {
    RunCommand([this] { EmptyUnusedGaugesFolder(fs_, folders_, frontend_); });
  } else if (id == MenuId("restoreItem")) {
    OpenRestoreWindow();
  } else if (id == MenuId("aboutItem")) {
    host_.ShowAbout(Handle());
  }
}

void SelectionWindow::OnClose() {
  if (busy_) {
    // Closed while the walk yields: finish the command first, then close.
    closeRequested_ = true;
    return;
  }
  restoreWindow_.reset();
  Destroy();
  host_.WindowClosed(this);
}

LRESULT SelectionWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    // The classic size is the least: the controls only grow from it.
    const RECT frame = ClassicFrame();
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
    return 0;
  }
  return FormWindow::OnMessage(message, wParam, lParam);
}

}  // namespace hb::winui
