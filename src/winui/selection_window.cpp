// SelectionWindow's events: the list and its filter, the removal, the menus, the hold-off.
#include "winui/selection_window.h"

#include <commctrl.h>

#include <algorithm>

#include "forms/preview_pane.h"
#include "forms/program_forms.h"
#include "platform/byte_text.h"
#include "winui/classic_font.h"

namespace hb::winui {

namespace {

// Posted by the picture pane's worker: its result waits for the window thread.
constexpr UINT kPictureReady = WM_APP + 10;

}  // namespace

// Create places the form's controls before the picture pane exists, which OnControlsPlaced and
// OnDpiChanged allow for by testing `previewPane_`. The frontend gets the list last, once its row
// height, tooltip and subclass are in place.
SelectionWindow::SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                                 ProgramHost& host, PictureLoader loader)
    : FormWindow(forms::SelectionForm(), nullptr),
      fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host),
      controller_(fs, folders, frontend, *this),
      preview_(fs, controller_, *this, std::move(loader)) {
  Create();
  // A plain copy of the handle, for WakeForPicture to read on the worker's thread.
  wakeTarget_ = Handle();
  previewPane_ = std::make_unique<PicturePane>(Handle());
  // Created without WS_VISIBLE and with a token size; OnControlsPlaced gives it its place and
  // shows it.
  previewCaption_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_CENTER | SS_NOPREFIX, 0, 0, 10,
                                    10, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SetPreviewFont();
  FitLineHeight();
  CreateToolTip();
  SetWindowSubclass(Control("aircraftList"), &SelectionWindow::ListProcedure, 0,
                    reinterpret_cast<DWORD_PTR>(this));
  frontend_.AttachList(this);
  frontend_.SetMessageOwner(Handle());
}

SelectionWindow::~SelectionWindow() {
  frontend_.DetachList(this);
  // Once the window is destroyed its list is gone too, and there is no subclass left to remove.
  if (Open()) {
    RemoveWindowSubclass(Control("aircraftList"), &SelectionWindow::ListProcedure, 0);
  }
}

// LBS_NODATA works only together with LBS_OWNERDRAWFIXED and without LBS_HASSTRINGS and LBS_SORT,
// so these styles have to change together.
DWORD SelectionWindow::ControlStyle(const forms::Control& control, DWORD style) const {
  if (control.name != "aircraftList") {
    return style;
  }
  // The list keeps no lines of its own, only their count, and draws each row from the title
  // list: a filter that keeps 20,000 lines sets one number rather than adding 20,000 strings.
  return (style & ~static_cast<DWORD>(LBS_HASSTRINGS | LBS_SORT)) | LBS_NODATA | LBS_OWNERDRAWFIXED;
}

// An owner-drawn list does not take its row height from the font, so this runs again after each
// DPI change.
void SelectionWindow::FitLineHeight() {
  HWND list = Control("aircraftList");
  SendMessageW(list, LB_SETITEMHEIGHT, 0, LineHeightOf(list));
  // Read from another process (the window tests, a screen reader), the list answers as a list
  // of strings: the style tells how its LB_GETTEXT is carried over, ListProcedure answers it.
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LBS_HASSTRINGS);
}

void SelectionWindow::OnDpiChanged() {
  FitLineHeight();
  if (previewPane_) {
    SetPreviewFont();
  }
}

void SelectionWindow::SetPreviewFont() {
  const auto font = reinterpret_cast<WPARAM>(ClassicFont(form().font, Dpi()));
  SendMessageW(previewPane_->Handle(), WM_SETFONT, font, TRUE);
  SendMessageW(previewCaption_, WM_SETFONT, font, TRUE);
}

// The list and its frame share the extra width with the picture pane and grow only by the part
// left to them; the other controls get the full growth. The height passed is 0 because only the
// width of the result is used.
int SelectionWindow::ControlGrowX(const forms::Control& control, int growX) const {
  if (control.name != "aircraftFrame" && control.name != "aircraftList") {
    return growX;
  }
  return forms::PlacePreview(growX, 0, [this](int twips) { return Pixels(twips, Dpi()); })
      .listGrowX;
}

void SelectionWindow::OnControlsPlaced(int growX, int growY) {
  if (!previewPane_) {
    return;  // still being made: the pane comes after the form's controls
  }
  const forms::PreviewPlaces pane =
      forms::PlacePreview(growX, growY, [this](int twips) { return Pixels(twips, Dpi()); });
  const forms::Rect& picture = pane.picture;
  const forms::Rect& caption = pane.caption;
  MoveWindow(previewPane_->Handle(), picture.x, picture.y, picture.width, picture.height, TRUE);
  MoveWindow(previewCaption_, caption.x, caption.y, caption.width, caption.height, TRUE);
  ShowWindow(previewPane_->Handle(), pane.shown ? SW_SHOWNA : SW_HIDE);
  ShowWindow(previewCaption_, pane.shown ? SW_SHOWNA : SW_HIDE);
  // Resizing alone does not select the picture again; only the pane's appearing or disappearing
  // does.
  if (pane.shown != previewShown_) {
    previewShown_ = pane.shown;
    UpdatePreview();
  }
}

// While the pane is hidden no line is selected for it, whatever the list has selected.
void SelectionWindow::UpdatePreview() {
  preview_.Select(previewShown_ ? PreviewLine() : std::nullopt);
}

// `client.right` is the client width, as a client area starts at 0. The missing width is added to
// the outer frame, whose borders stay the same: with 900 pixels wanted and 700 present, the frame
// grows by 200. A window already wide enough, or maximized, is left as it is.
void SelectionWindow::WidenForPicture() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int wanted =
      Pixels(forms::SelectionForm().clientWidth + forms::kPreviewWidening, Dpi()) - client.right;
  if (wanted <= 0 || IsZoomed(Handle())) {
    return;
  }
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  frame.right += wanted;
  // Kept on the screen: the window moves left as far as it must.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (frame.right > work.right) {
    // Moves by the overhang, but not past the left edge of the work area. With a work area from 0
    // to 1920, a frame from 1000 to 2100 shifts by 180 to 820..1920; one from 100 to 2100 shifts
    // by only 100 and still reaches 2000.
    const LONG shift = std::min(frame.right - work.right, frame.left - work.left);
    if (shift > 0) {
      frame.left -= shift;
      frame.right -= shift;
    }
  }
  SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SelectionWindow::WakeForPicture() {
  // From the worker; a window gone meanwhile takes no message, and its result goes with it.
  PostMessageW(wakeTarget_, kPictureReady, 0, 0);
}

void SelectionWindow::ShowPicture(const Picture& picture) {
  previewPane_->SetPicture(picture);
}

void SelectionWindow::ShowPictureText(const std::string& text) {
  previewPane_->SetText(Wide(text));
}

void SelectionWindow::ShowCaption(const std::string& text) {
  SetWindowTextW(previewCaption_, Wide(text).c_str());
}

// Paints the whole row itself, background first, since the list box holds no text. A row without a
// title gets only the background and, if it has the focus, the focus rectangle.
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
    // The device context belongs to the list box, so its former font is put back.
    SelectObject(dc, old);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    DrawFocusRect(dc, &item.rcItem);
  }
}

// A row is a position in the list box as now shown; a line is an index into the title list. The
// two differ as soon as a filter or another order applies, so row numbers go through LineAt before
// a title is looked up. A row with no line gives an empty string.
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
  // The tool is the list window itself, and the tooltip subclasses it to see its mouse messages,
  // so nothing has to be relayed.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(list);
  // No fixed text: the tooltip asks for it with TTN_GETDISPINFOW, which OnMessage answers for the
  // row in `toolTipRow_`.
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A width of its own makes the tooltip break its text at line ends: the place, what the
  // removal frees, the findings. No place is that wide, so none wraps.
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 4096);
}

// Answers for the list what a list box without stored strings cannot: the text of a row. It also
// adds Ctrl+A and tracks the row under the mouse for the tooltip.
LRESULT CALLBACK SelectionWindow::ListProcedure(HWND list, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<SelectionWindow*>(data);
  if (message == LB_GETTEXTLEN || message == LB_GETTEXT) {
    if (static_cast<LRESULT>(wParam) >= SendMessageW(list, LB_GETCOUNT, 0, 0)) {
      return LB_ERR;
    }
    const std::wstring text = self->LineText(static_cast<LRESULT>(wParam));
    if (message == LB_GETTEXT) {
      // The caller's buffer must hold the text and its terminator. A title of 5 characters writes
      // 6 and returns 5, the same length LB_GETTEXTLEN reports.
      std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
      reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
    }
    return static_cast<LRESULT>(text.size());
  }
  if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
    self->SelectAllRows();
    return 0;
  }
  if (message == WM_CHAR && wParam == 1) {
    // The character of the Ctrl+A just handled: the list would look for a title starting with it.
    return 0;
  }
  if (message == WM_MOUSEMOVE) {
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
    // A nonzero high word means the point lies outside the list's client area; -1 then stands for
    // no row.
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
  // A tooltip breaks its lines at CR LF.
  return line ? Wide(ReplaceAll(controller_.ToolTipOf(*line), "\n", "\r\n")) : std::wstring();
}

// Stops the list from painting until Publish. The flag makes further calls cost nothing: 20,000
// appended titles turn drawing off once.
void SelectionWindow::HoldList() {
  if (!listHeld_) {
    SendMessageW(Control("aircraftList"), WM_SETREDRAW, FALSE, 0);
    listHeld_ = true;
  }
}

// Brings the list box's row count in line with the title list and ends the hold begun by HoldList.
// Without a hold there is nothing to show.
void SelectionWindow::Publish() {
  if (!listHeld_) {
    return;
  }
  HWND list = Control("aircraftList");
  SendMessageW(list, LB_SETCOUNT, controller_.list().Rows().size(), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Turning WM_SETREDRAW on again paints nothing by itself, so the list is invalidated and drawn
  // at once.
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  listHeld_ = false;
}

void SelectionWindow::Clear() {
  controller_.list().Clear();
  // Held before the box is emptied, so the empty list is not painted if new titles follow before
  // Publish.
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
  // With the same filter the rows would not change, so the selection and the scroll position are
  // left alone.
  if (titles.IsFilter(text)) {
    return;
  }
  const std::vector<std::size_t> selected = SelectedLines();
  const std::optional<std::size_t> caretLine = CaretLine();
  titles.SetFilter(text);
  RedrawRows(selected, caretLine);
}

// Rebuilds the box from the title list and selects the given lines again where they still have a
// row. The count is set before SelectRows, since a row must exist to be selected, and the list
// stays held until Publish so that the steps in between are not seen.
void SelectionWindow::RedrawRows(const std::vector<std::size_t>& selected,
                                 std::optional<std::size_t> caretLine) {
  TitleList& titles = controller_.list();
  HWND list = Control("aircraftList");
  HoldList();
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_SETCOUNT, titles.Rows().size(), 0);
  SelectRows(titles.SelectionOf(selected, caretLine, titles.Rows().size()));
  Publish();
  const std::string noMatch = titles.NoMatchLine();
  SetControlText("instructionLabel", noMatch.empty()
                                         ? forms::SelectionForm().Find("instructionLabel").caption
                                         : noMatch);
  UpdatePreview();
}

// `reorder` may change which row shows a line but not the line numbers, which are read before it
// and used after it.
void SelectionWindow::ReorderList(const std::function<void()>& reorder) {
  const std::vector<std::size_t> selected = SelectedLines();
  const std::optional<std::size_t> caretLine = CaretLine();
  reorder();
  RedrawRows(selected, caretLine);
}

void SelectionWindow::CheckHangar() {
  controller_.CheckHangar();
  // New findings can change which lines belong in the findings view, so the view is applied again
  // with its rows and selection.
  if (controller_.ShowsOnlyFindings()) {
    ShowOnlyFindings(true);
  }
}

void SelectionWindow::ShowOnlyFindings(bool only) {
  // Only turning the view on needs current findings; turning it off never starts a check.
  if (only && !controller_.FindingsAreCurrent()) {
    controller_.CheckHangar();
  }
  const std::vector<std::size_t> selected = SelectedLines();
  const std::optional<std::size_t> caretLine = CaretLine();
  controller_.ShowOnlyFindings(only);
  RedrawRows(selected, caretLine);
  // The tick follows the controller's state and not the request, so it cannot differ from what the
  // list shows.
  MarkFindingsOnly(controller_.ShowsOnlyFindings());
}

bool SelectionWindow::FindingsOnlyMarked() const {
  return (GetMenuState(GetMenu(Handle()), static_cast<UINT>(MenuId("findingsOnlyItem")),
                       MF_BYCOMMAND) &
          MF_CHECKED) != 0;
}

void SelectionWindow::MarkFindingsOnly(bool marked) {
  CheckMenuItem(GetMenu(Handle()), static_cast<UINT>(MenuId("findingsOnlyItem")),
                MF_BYCOMMAND | (marked ? MF_CHECKED : MF_UNCHECKED));
}

std::vector<std::size_t> SelectionWindow::SelectedLines() const {
  HWND list = Control("aircraftList");
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  // LB_GETSELCOUNT can return -1 for an error; that and 0 both give an empty vector and skip the
  // second message.
  std::vector<int> selected(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (!selected.empty()) {
    SendMessageW(list, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
  }
  const TitleList& titles = controller_.list();
  return titles.LinesAt(std::vector<std::size_t>(selected.begin(), selected.end()),
                        titles.Rows().size());
}

// The caret's row wins if it is selected, otherwise the first selected line is used. With rows 2,
// 5 and 9 selected and the caret on 5, row 5 is previewed; when Ctrl+click then deselects row 5
// the caret stays there, and the preview falls back to the first line still selected.
std::optional<std::size_t> SelectionWindow::PreviewLine() const {
  HWND list = Control("aircraftList");
  const LRESULT caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
  if (caret >= 0 && SendMessageW(list, LB_GETSEL, caret, 0) > 0) {
    return controller_.list().LineAt(caret);
  }
  const std::vector<std::size_t> selected = SelectedLines();
  return selected.empty() ? std::nullopt : std::optional<std::size_t>(selected.front());
}

std::optional<std::size_t> SelectionWindow::CaretLine() const {
  return controller_.list().LineAt(SendMessageW(Control("aircraftList"), LB_GETCARETINDEX, 0, 0));
}

void SelectionWindow::SelectRows(const RowSelection& selection) {
  // Without a caret row nothing is selected, even if `rows` has entries.
  if (!selection.caret) {
    return;
  }
  HWND list = Control("aircraftList");
  // A run at a time: every row of a large list selected again is one message, not thousands.
  for (const auto& [first, last] : RowRuns(selection.rows)) {
    // Both ends are included, and `first` must not be greater than `last`: this message deselects
    // when its range is reversed.
    SendMessageW(list, LB_SELITEMRANGEEX, first, static_cast<LPARAM>(last));
  }
  // Shift extends from the caret, as from a line clicked.
  SendMessageW(list, LB_SETANCHORINDEX, *selection.caret, 0);
  // FALSE scrolls until the caret's row is fully visible.
  SendMessageW(list, LB_SETCARETINDEX, *selection.caret, FALSE);
}

void SelectionWindow::SelectAllRows() {
  HWND list = Control("aircraftList");
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  // An empty list would give -1 as the end of the range.
  if (count > 0) {
    SendMessageW(list, LB_SELITEMRANGEEX, 0, count - 1);
  }
}

void SelectionWindow::RemoveLines(const std::vector<std::size_t>& lines) {
  controller_.Remove(lines);
}

void SelectionWindow::OpenRestoreWindow() {
  if (restoreWindow_ && restoreWindow_->Open()) {
    SetForegroundWindow(restoreWindow_->Handle());
    return;
  }
  // A closed restore window keeps its object until it is replaced here or reset in OnClose, so its
  // `closed` callback has nothing to do. Capturing `this` relies on this window owning the restore
  // window and outliving it.
  restoreWindow_ = std::make_unique<RestoreWindow>(
      fs_, folders_, Handle(), [this](const std::string& id) { controller_.Restore(id); }, [] {});
  restoreWindow_->Show(Handle());
}

// Letting go also settles the findings view: if the menu item is still ticked but the controller
// shows all lines, the tick is removed and the rows are drawn again.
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
    // A rebuild shows every line again.
    if (FindingsOnlyMarked() && !controller_.ShowsOnlyFindings()) {
      MarkFindingsOnly(false);
      RedrawRows(SelectedLines(), CaretLine());
    }
  }
}

void SelectionWindow::DrawPending() {
  frontend_.Flush();
  // The rebuild after a command empties the list, and with it the selection.
  UpdatePreview();
}

void SelectionWindow::CloseWindow() {
  OnClose();
}

void SelectionWindow::OnCommand(int id, int code, HWND) {
  // Messages can still arrive while a command runs, so a second command is dropped here and not
  // queued.
  if (controller_.Busy()) {
    return;
  }
  // Enter reaches this as IDOK through IsDialogMessageW in Program::Run. It removes lines only
  // when the list has the focus, so Enter in the filter box removes nothing.
  if ((id == ControlId("removeButton") && code == BN_CLICKED) ||
      (id == ControlId("aircraftList") && code == LBN_DBLCLK) ||
      (id == IDOK && GetFocus() == Control("aircraftList"))) {
    RemoveLines(SelectedLines());
  } else if (id == ControlId("aircraftList") && code == LBN_SELCHANGE) {
    UpdatePreview();
  } else if (id == IDCANCEL) {
    // Esc clears the filter. ApplyFilter is not called here because a single-line edit box reports
    // its new text with EN_CHANGE, which the next branch handles.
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
  } else if (id == MenuId("showPictureItem")) {
    WidenForPicture();
  } else if (id == MenuId("checkHangarItem")) {
    CheckHangar();
  } else if (id == MenuId("findingsOnlyItem")) {
    ShowOnlyFindings(!FindingsOnlyMarked());
  } else if (id == MenuId("sortBySpaceItem")) {
    controller_.SortBySpaceFreed(!controller_.SortedBySpaceFreed());
    // The tick is set from the controller's state after the switch, not from the menu's earlier
    // state.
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
  // The restore window is owned by this one, so Windows would destroy it along with its owner; its
  // object is released first.
  restoreWindow_.reset();
  Destroy();
  // Comes after Destroy, because the host counts the windows still open and may end the program.
  // This object still exists on return, as the host only posts a message to release it.
  host_.WindowClosed(this);
}

LRESULT SelectionWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // Other notifications may carry a smaller structure, so only the common header is read until
    // sender and code match.
    if (info->hdr.hwndFrom == toolTip_ && info->hdr.code == TTN_GETDISPINFOW) {
      // Kept in a member because the tooltip reads the text through the pointer after this handler
      // has returned.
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
  if (message == kPictureReady) {
    // The worker only posts the message; its result is taken over here, on the window's own
    // thread, where the pane may be changed.
    preview_.Deliver();
    return 0;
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
