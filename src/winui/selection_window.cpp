// SelectionWindow's events: the list and its filter, the removal, the menus, the hold-off.
#include "winui/selection_window.h"

#include <commctrl.h>

#include "app/guarded_command.h"
#include "forms/program_forms.h"
#include "forms/variant_place.h"
#include "inventory/build_inventory.h"
#include "platform/byte_text.h"
#include "removal/empty_working_folders.h"
#include "records/remove_selected_aircraft.h"
#include "records/restore_removal.h"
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
  CreateToolTip();
  frontend_.AttachList(this);
  frontend_.SetMessageOwner(Handle());
}

SelectionWindow::~SelectionWindow() {
  frontend_.AttachList(nullptr);
  if (Open()) {
    RemoveWindowSubclass(Control("aircraftList"), &SelectionWindow::ListProcedure, 0);
  }
}

void SelectionWindow::CreateToolTip() {
  HWND list = Control("aircraftList");
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (toolTip_ == nullptr) {
    return;  // the list works without its tooltips
  }
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(list);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SetWindowSubclass(list, &SelectionWindow::ListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK SelectionWindow::ListProcedure(HWND list, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  if (message == WM_MOUSEMOVE) {
    auto* self = reinterpret_cast<SelectionWindow*>(data);
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
    const LRESULT row = HIWORD(hit) != 0 ? -1 : static_cast<LRESULT>(LOWORD(hit));
    if (row != self->toolTipRow_) {
      // A new line: the tooltip closes and asks for the new line's text as it opens again.
      self->toolTipRow_ = row;
      SendMessageW(self->toolTip_, TTM_POP, 0, 0);
    }
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

std::wstring SelectionWindow::ToolTipText(LRESULT row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return {};
  }
  const std::size_t line = rows_[static_cast<std::size_t>(row)];
  const std::vector<std::size_t>& tableRows = inventory_.ListRows();
  if (line >= tableRows.size()) {
    return {};
  }
  return Wide(forms::VariantPlace(folders_, inventory_.AircraftTable()[tableRows[line]]));
}

void SelectionWindow::HoldList() {
  if (!listHeld_) {
    SendMessageW(Control("aircraftList"), WM_SETREDRAW, FALSE, 0);
    listHeld_ = true;
  }
}

void SelectionWindow::Publish() {
  if (!listHeld_) {
    return;
  }
  HWND list = Control("aircraftList");
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  listHeld_ = false;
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
  HoldList();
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
    HoldList();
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
  HoldList();
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // Room for every line at once rather than a reallocation every few hundred.
  SendMessageW(list, LB_INITSTORAGE, keys_.size(), keys_.size() * 48 * sizeof(wchar_t));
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
  Publish();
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
  RunGuarded(frontend_, work);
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
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    if (info->hdr.hwndFrom == toolTip_ && info->hdr.code == TTN_GETDISPINFOW) {
      toolTipText_ = ToolTipText(toolTipRow_);
      info->lpszText = toolTipText_.data();
      return 0;
    }
  }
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
