// SelectionWindow's events: the list and its filter, the removal, the menus, the hold-off.
#include "winui/selection_window.h"

#include <commctrl.h>

#include <algorithm>

#include "forms/program_forms.h"
#include "winui/classic_font.h"

namespace hb::winui {

SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                                 ProgramHost& host)
    : FormWindow(forms::SelectionForm(), nullptr),
      fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host),
      controller_(fs, folders, frontend, *this) {
  Create();
  FitLineHeight();
  CreateToolTip();
  frontend_.AttachList(this);
  frontend_.SetMessageOwner(Handle());
}

SelectionWindow::~SelectionWindow() {
  frontend_.DetachList(this);
  if (Open()) {
    RemoveWindowSubclass(Control("aircraftList"), &SelectionWindow::ListProcedure, 0);
  }
}

DWORD SelectionWindow::ControlStyle(const forms::Control& control, DWORD style) const {
  if (control.name != "aircraftList") {
    return style;
  }
  // The list keeps no lines of its own, only their count, and draws each row from the title
  // list: a filter that keeps 20,000 lines sets one number rather than adding 20,000 strings.
  return (style & ~static_cast<DWORD>(LBS_HASSTRINGS | LBS_SORT)) | LBS_NODATA | LBS_OWNERDRAWFIXED;
}

void SelectionWindow::FitLineHeight() {
  HWND list = Control("aircraftList");
  SendMessageW(list, LB_SETITEMHEIGHT, 0, LineHeightOf(list));
  // Read from another process (the window tests, a screen reader), the list answers as a list
  // of strings: the style tells how its LB_GETTEXT is carried over, ListProcedure answers it.
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LBS_HASSTRINGS);
}

void SelectionWindow::OnDpiChanged() {
  FitLineHeight();
}

void SelectionWindow::DrawLine(const DRAWITEMSTRUCT& item) const {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const std::wstring text = LineText(static_cast<LRESULT>(item.itemID));
  if (!text.empty()) {
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT
                                 : selected                           ? COLOR_HIGHLIGHTTEXT
                                                                      : COLOR_WINDOWTEXT));
    ExtTextOutW(dc, item.rcItem.left + 1, item.rcItem.top, ETO_CLIPPED, &item.rcItem, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, old);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    DrawFocusRect(dc, &item.rcItem);
  }
}

std::wstring SelectionWindow::LineText(LRESULT row) const {
  const std::optional<std::size_t> line = controller_.list().LineAt(row);
  return line ? Wide(controller_.list().Title(*line)) : std::wstring();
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
  // A width of its own makes the tooltip break its text at line ends: the place, then what
  // the removal frees. No place is that wide, so none wraps.
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 4096);
  SetWindowSubclass(list, &SelectionWindow::ListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK SelectionWindow::ListProcedure(HWND list, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<SelectionWindow*>(data);
  if (message == LB_GETTEXTLEN || message == LB_GETTEXT) {
    if (static_cast<LRESULT>(wParam) >= SendMessageW(list, LB_GETCOUNT, 0, 0)) {
      return LB_ERR;
    }
    const std::wstring text = self->LineText(static_cast<LRESULT>(wParam));
    if (message == LB_GETTEXT) {
      std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
      reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
    }
    return static_cast<LRESULT>(text.size());
  }
  if (message == WM_MOUSEMOVE) {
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
  const std::optional<std::size_t> line = controller_.list().LineAt(row);
  if (!line) {
    return {};
  }
  // A tooltip breaks its lines at CR LF.
  std::wstring text;
  for (const wchar_t c : Wide(controller_.ToolTipOf(*line))) {
    text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
  }
  return text;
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
  SendMessageW(list, LB_SETCOUNT, controller_.list().Rows().size(), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  listHeld_ = false;
}

void SelectionWindow::Clear() {
  controller_.list().Clear();
  HoldList();
  SendMessageW(Control("aircraftList"), LB_RESETCONTENT, 0, 0);
}

void SelectionWindow::Append(const std::string& title) {
  if (controller_.list().Append(title)) {
    // Counted in when the list is next drawn.
    HoldList();
  }
}

void SelectionWindow::ApplyFilter() {
  TitleList& titles = controller_.list();
  const std::string text = ControlText("filterBox");
  if (titles.IsFilter(text)) {
    return;
  }
  const std::optional<std::size_t> selected = SelectedLine();
  titles.SetFilter(text);
  ShowRows(selected);
  const std::string noMatch = titles.NoMatchLine();
  SetControlText("instructionLabel", noMatch.empty()
                                         ? forms::SelectionForm().Find("instructionLabel").caption
                                         : noMatch);
}

void SelectionWindow::ShowRows(std::optional<std::size_t> selected) {
  const TitleList& titles = controller_.list();
  HWND list = Control("aircraftList");
  HoldList();
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_SETCOUNT, titles.Rows().size(), 0);
  if (selected) {
    if (const std::optional<std::size_t> row = titles.RowOf(*selected, titles.Rows().size())) {
      SendMessageW(list, LB_SETCURSEL, *row, 0);
    }
  }
  Publish();
}

void SelectionWindow::ReorderList(const std::function<void()>& reorder) {
  const std::optional<std::size_t> selected = SelectedLine();
  reorder();
  ShowRows(selected);
}

std::optional<std::size_t> SelectionWindow::SelectedLine() const {
  return controller_.list().LineAt(SendMessageW(Control("aircraftList"), LB_GETCURSEL, 0, 0));
}

void SelectionWindow::RemoveLine(std::optional<std::size_t> line) {
  controller_.Remove(line);
}

void SelectionWindow::OpenRestoreWindow() {
  if (restoreWindow_ && restoreWindow_->Open()) {
    SetForegroundWindow(restoreWindow_->Handle());
    return;
  }
  restoreWindow_ = std::make_unique<RestoreWindow>(
      fs_, folders_, Handle(), [this](const std::string& id) { controller_.Restore(id); }, [] {});
  restoreWindow_->Show(Handle());
}

void SelectionWindow::SetCommandsEnabled(bool enabled) {
  // The selection window is held off first and let go last, its restore window in between.
  const BOOL enable = enabled ? TRUE : FALSE;
  if (!enabled) {
    EnableWindow(Handle(), FALSE);
  }
  if (restoreWindow_ && restoreWindow_->Open()) {
    EnableWindow(restoreWindow_->Handle(), enable);
  }
  if (enabled) {
    EnableWindow(Handle(), TRUE);
  }
}

void SelectionWindow::DrawPending() {
  frontend_.Flush();
}

void SelectionWindow::CloseWindow() {
  OnClose();
}

void SelectionWindow::OnCommand(int id, int code, HWND) {
  if (controller_.Busy()) {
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
    controller_.EmptyTempFolder();
  } else if (id == MenuId("emptyUnusedGaugesItem")) {
    controller_.EmptyUnusedGaugesFolder();
  } else if (id == MenuId("restoreItem")) {
    OpenRestoreWindow();
  } else if (id == MenuId("settingsItem")) {
    if (!controller_.Busy()) {
      host_.ChangeSettings();
    }
  } else if (id == MenuId("sortBySpaceItem")) {
    controller_.SortBySpaceFreed(!controller_.SortedBySpaceFreed());
    CheckMenuItem(GetMenu(Handle()), static_cast<UINT>(id),
                  MF_BYCOMMAND | (controller_.SortedBySpaceFreed() ? MF_CHECKED : MF_UNCHECKED));
  } else if (id == MenuId("aboutItem")) {
    host_.ShowAbout(Handle());
  }
}

void SelectionWindow::OnClose() {
  if (!controller_.RequestClose()) {
    // Closed while the walk yields: the command finishes first, then the window closes.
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
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->hwndItem == Control("aircraftList")) {
      DrawLine(*item);
      return TRUE;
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
