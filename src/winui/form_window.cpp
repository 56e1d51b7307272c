// FormWindow: the window class, the controls a forms::Form describes, their fonts, colours and
// places.
#include "winui/form_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/ansi_text.h"
#include "winui/classic_font.h"

namespace hb::winui {

namespace {

// Turns a form description into a native window with menus and child controls, and keeps them
// placed as the window's size or dpi changes. A derived class calls Create, which makes the
// window, links it to the object and adds the controls. From then on Procedure finds the object
// through the window's user data and hands messages to OnMessage, which calls the virtual
// handlers. Two maps, by name and by handle, link the controls with their descriptions; labels
// marked transparent have no window and are painted instead.
constexpr wchar_t kClassName[] = L"HangarbroomForm";

void RegisterFormClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    // The default procedure handles the messages sent during creation; Create puts Procedure in
    // its place once the object is linked.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour as a class brush when it is passed as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    throw std::runtime_error("the window class cannot be registered");
  }
}

struct Styles {
  DWORD style;
  DWORD extended;
};

Styles WindowStyles(const forms::Form& form) {
  // No WS_CLIPCHILDREN: a group box paints only its frame and caption, the window its face.
  DWORD style = 0;
  DWORD extended = form.boxes.inTaskbar ? WS_EX_APPWINDOW : 0;
  switch (form.border) {
    case forms::Border::kNone:
      style |= WS_POPUP;
      break;
    case forms::Border::kFixedDialog:
      style |= WS_POPUP | WS_CAPTION;
      extended |= WS_EX_DLGMODALFRAME;
      break;
    case forms::Border::kSizable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      break;
  }
  // Windows shows the caption's boxes only on a window that has the system menu style, so one box
  // is enough to need it.
  if (form.boxes.closeBox || form.boxes.minimiseBox || form.boxes.maximiseBox) {
    style |= WS_SYSMENU;
  }
  if (form.boxes.minimiseBox) {
    style |= WS_MINIMIZEBOX;
  }
  if (form.boxes.maximiseBox) {
    style |= WS_MAXIMIZEBOX;
  }
  return {style, extended};
}

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extended;
};

ControlClass ClassOf(const forms::Control& control) {
  switch (control.kind) {
    case forms::ControlKind::kLabel:
      return {L"STATIC",
              static_cast<DWORD>(SS_NOPREFIX | (control.centred ? SS_CENTER
                                                : control.wraps ? SS_LEFT
                                                                : SS_LEFTNOWORDWRAP)),
              0};
    case forms::ControlKind::kFrame:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case forms::ControlKind::kOption:
      return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    case forms::ControlKind::kButton:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case forms::ControlKind::kTextBox:
    case forms::ControlKind::kFilterBox:
      return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case forms::ControlKind::kDriveList:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case forms::ControlKind::kFolderList:
      // Drawn by its owner for the folder icons; it keeps its strings, so it reads as text.
      return {L"LISTBOX",
              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL,
              WS_EX_CLIENTEDGE};
    case forms::ControlKind::kListBox:
      return {L"LISTBOX",
              static_cast<DWORD>(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                 (control.extendedSelection ? LBS_EXTENDEDSEL : 0)),
              WS_EX_CLIENTEDGE};
    case forms::ControlKind::kProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
  }
  return {L"STATIC", 0, 0};
}

}  // namespace

std::wstring Wide(const std::string& bytes) {
  return WideFromAnsi(bytes);
}

std::string Bytes(const std::wstring& wide) {
  return AnsiFromWide(wide);
}

void CentreOver(HWND window, HWND over) {
  RECT area{};
  // A hidden or minimised window has no useful place on the screen, so the work area is used
  // instead.
  if (over != nullptr && IsWindowVisible(over) && !IsIconic(over)) {
    GetWindowRect(over, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // The outer max wins when the window is wider than the work area, which keeps its left edge
  // visible. With a work area of 0 to 1000 and a width of 1200, centring gives -100, the min -200
  // and the max 0.
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

FormWindow::FormWindow(const forms::Form& form, HWND owner) : form_(form), owner_(owner) {}

FormWindow::~FormWindow() {
  // By now the derived part is gone, so messages sent during this call reach this class's own
  // handlers. The brushes go afterwards, when no control can ask for them.
  Destroy();
  for (const auto& [control, brush] : backBrushes_) {
    DeleteObject(brush);
  }
}

void FormWindow::Destroy() {
  // `window_` is cleared by Procedure on WM_NCDESTROY, not here. A second call therefore does
  // nothing, and neither does one made after Windows has destroyed the window along with its
  // owner.
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

void FormWindow::Create() {
  RegisterFormClass();
  const Styles styles = WindowStyles(form_);
  window_ = CreateWindowExW(styles.extended, kClassName, Wide(form_.caption).c_str(), styles.style,
                            0, 0, 100, 100, owner_, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) {
    throw std::runtime_error("the window " + form_.name + " cannot be created");
  }
  // Sized once it exists and has its menu bar: only then are the dpi of its monitor and the
  // height of the bar known.
  dpi_ = WindowDpi(window_);
  CreateMenus();
  SizeToClassic();
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::Procedure));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ClassicFont(form_.font, dpi_)), FALSE);
  CreateControls();
  RECT client{};
  GetClientRect(window_, &client);
  PlaceControls(client.right, client.bottom);
}

RECT FormWindow::ClassicFrame() const {
  RECT frame = FrameForClient(
      {0, 0, Pixels(form_.clientWidth, dpi_), Pixels(form_.clientHeight, dpi_)},
      static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), !form_.menus.empty(),
      static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi_);
  frame.bottom += menuWrap_;
  return frame;
}

void FormWindow::SizeToClassic() {
  menuWrap_ = 0;
  RECT frame = ClassicFrame();
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitMenuWrap();
}

void FormWindow::FitMenuWrap() {
  // The frame counts one line of menu bar; a bar wrapped onto more lines (a larger menu font at
  // a higher dpi) takes its extra height from the client area, which the window gets back.
  RECT client{};
  GetClientRect(window_, &client);
  const int shortBy = Pixels(form_.clientHeight, dpi_) - client.bottom;
  if (form_.menus.empty() || shortBy <= 0) {
    return;
  }
  menuWrap_ += shortBy;
  RECT place{};
  GetWindowRect(window_, &place);
  SetWindowPos(window_, nullptr, 0, 0, place.right - place.left, place.bottom - place.top + shortBy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::ChangeDpi(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ClassicFont(form_.font, dpi_)), FALSE);
  for (const auto& [handle, control] : byHandle_) {
    SendMessageW(handle, WM_SETFONT,
                 reinterpret_cast<WPARAM>(ClassicFont(control->font.value_or(form_.font), dpi_)),
                 FALSE);
  }
  OnDpiChanged();
  // The new size brings WM_SIZE, which lays the controls out again at the new dpi.
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  menuWrap_ = 0;
  FitMenuWrap();
  RECT client{};
  GetClientRect(window_, &client);
  PlaceControls(client.right, client.bottom);
  InvalidateRect(window_, nullptr, TRUE);
}

void FormWindow::OnDpiChanged() {}

void FormWindow::CreateMenus() {
  if (form_.menus.empty()) {
    return;
  }
  HMENU bar = CreateMenu();
  int id = kFirstMenuId;
  for (const forms::Menu& menu : form_.menus) {
    HMENU popup = CreatePopupMenu();
    for (const forms::MenuItem& item : menu.items) {
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(id), Wide(item.caption).c_str());
      // Ids run on across the menus: with menus of two and three items, the second starts at
      // kFirstMenuId + 2.
      menuIds_[item.name] = id++;
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                Wide(menu.caption).c_str());
  }
  // From here the window owns the bar and its popups and destroys them with itself.
  SetMenu(window_, bar);
}

void FormWindow::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  bool optionGroupOpen = false;
  for (std::size_t i = 0; i < form_.controls.size(); ++i) {
    const forms::Control& control = form_.controls[i];
    if (control.transparent) {
      // Drawn by the window itself over its picture: a control window would hide what lies under.
      continue;
    }
    const ControlClass kind = ClassOf(control);
    DWORD style = WS_CHILD | WS_VISIBLE | ControlStyle(control, kind.style);
    if (control.tabIndex >= 0) {
      style |= WS_TABSTOP;
    }
    // A run of option buttons is one group, so the arrow keys move within it.
    const bool option = control.kind == forms::ControlKind::kOption;
    if (!option || !optionGroupOpen) {
      style |= WS_GROUP;
    }
    optionGroupOpen = option;
    const std::wstring text =
        control.kind == forms::ControlKind::kFilterBox ? std::wstring() : Wide(control.caption);
    HWND handle = CreateWindowExW(
        kind.extended, kind.name, text.c_str(), style, 0, 0, 10, 10, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), instance, nullptr);
    if (handle == nullptr) {
      throw std::runtime_error("the control " + control.name + " cannot be created");
    }
    SendMessageW(handle, WM_SETFONT,
                 reinterpret_cast<WPARAM>(ClassicFont(control.font.value_or(form_.font), dpi_)),
                 FALSE);
    if (control.kind == forms::ControlKind::kFilterBox) {
      SendMessageW(handle, EM_SETCUEBANNER, TRUE,
                   reinterpret_cast<LPARAM>(Wide(control.caption).c_str()));
    }
    controls_[control.name] = handle;
    byHandle_[handle] = &control;
  }
  // The focus follows the tab order, which is the order of the windows.
  HWND previous = HWND_TOP;
  for (const forms::Control* control : form_.TabOrder()) {
    HWND handle = Control(control->name);
    SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = handle;
  }
}

RECT FormWindow::ControlRect(const forms::Control& control, int growX, int growY) const {
  const forms::Rect place = forms::DrawnPlace(control);
  int x = Pixels(place.x, dpi_);
  int y = Pixels(place.y, dpi_);
  // The control's place is relative to its frame, but its window is a child of the form, so the
  // frame's place is added. It follows a frame that moves, and its own anchors add to that: in a
  // frame that grows, moveX keeps its distance from the right edge. Just one level of parent is
  // counted.
  if (!control.parent.empty()) {
    const forms::Control& frame = form_.Find(control.parent);
    x += Pixels(frame.place.x, dpi_);
    y += Pixels(frame.place.y, dpi_);
    if (frame.anchor.moveX) {
      x += growX;
    }
    if (frame.anchor.moveY) {
      y += growY;
    }
  }
  int width = Pixels(place.width, dpi_);
  int height = Pixels(place.height, dpi_);
  if (control.anchor.moveX) {
    x += growX;
  }
  if (control.anchor.moveY) {
    y += growY;
  }
  if (control.anchor.growX) {
    width += growX;
  }
  if (control.anchor.growY) {
    height += growY;
  }
  // This replaces any growth in height: a box 20 pixels high gets 160, most of it for the open
  // list.
  if (control.kind == forms::ControlKind::kDriveList) {
    // A combo box's height includes its open list.
    height = Pixels(place.height, dpi_) * 8;
  }
  return {x, y, x + width, y + height};
}

void FormWindow::PlaceControls(int width, int height) {
  const int growX = std::max(0, width - Pixels(form_.clientWidth, dpi_));
  const int growY = std::max(0, height - Pixels(form_.clientHeight, dpi_));
  HRGN moved = CreateRectRgn(0, 0, 0, 0);
  for (const auto& [handle, control] : byHandle_) {
    RECT place = ControlRect(*control, ControlGrowX(*control, growX), growY);
    if (control->fitsText) {
      // Widened up to the parent's right edge, as far as the text needs.
      const int right = control->parent.empty()
                            ? width
                            : ControlRect(form_.Find(control->parent), growX, growY).right;
      const int needed = place.left + TextWidth(*control, control->font.value_or(form_.font));
      place.right = std::max<LONG>(place.right, std::min(needed, right - Pixels(60, dpi_)));
    }
    RECT was{};
    GetWindowRect(handle, &was);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&was), 2);
    MoveWindow(handle, place.left, place.top, place.right - place.left, place.bottom - place.top,
               FALSE);
    FitFont(handle, *control, place.right - place.left);
    if (!EqualRect(&was, &place)) {
      HRGN both = CreateRectRgnIndirect(&place);
      HRGN old = CreateRectRgnIndirect(&was);
      CombineRgn(moved, moved, both, RGN_OR);
      CombineRgn(moved, moved, old, RGN_OR);
      DeleteObject(both);
      DeleteObject(old);
    }
  }
  // Where a control was and where it is now, drawn again: the window has no WS_CLIPCHILDREN and
  // its class no CS_HREDRAW, so nothing else clears what a moved control or a label's longer
  // lines left. At once and in order, the window's face first and the controls over it.
  RedrawWindow(window_, nullptr, moved,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DeleteObject(moved);
  OnControlsPlaced(growX, growY);
}

int FormWindow::TextWidth(const forms::Control& control, const forms::Font& font) const {
  HDC dc = GetDC(window_);
  // A window's device context starts with the system font, so the measured font has to be
  // selected, and the old one put back before the release.
  HGDIOBJ old = SelectObject(dc, ClassicFont(font, dpi_));
  // The access key mark is not drawn as a character, so it must not count in the width.
  const std::wstring text = Wide(forms::WithoutAccessKey(control.caption));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  int extra = 0;
  if (control.kind == forms::ControlKind::kOption) {
    extra = Pixels(300, dpi_);  // the round box and the gap before the text
  } else if (control.kind == forms::ControlKind::kFrame) {
    extra = Pixels(240, dpi_);
  }
  return size.cx + extra;
}

void FormWindow::FitFont(HWND handle, const forms::Control& control, int width) {
  // A one-line caption wider than its control, as happens with a substitute font, is drawn a
  // little smaller rather than cut.
  const bool oneLine = control.kind == forms::ControlKind::kOption ||
                       control.kind == forms::ControlKind::kFrame ||
                       (control.kind == forms::ControlKind::kLabel && !control.wraps);
  if (!oneLine || control.caption.empty()) {
    return;
  }
  // Starts from the full size at each layout, so the text grows back when the control gets wider.
  forms::Font font = control.font.value_or(form_.font);
  // Goes down in quarter points and stops at 6, where the text may still be too wide: from 8.25
  // points that is at most nine steps. Each size tried stays in ClassicFont's map.
  while (TextWidth(control, font) > width && font.points > 6.0) {
    font.points -= 0.25;
  }
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(ClassicFont(font, dpi_)), TRUE);
}

HWND FormWindow::Control(const std::string& name) const {
  const auto found = controls_.find(name);
  // A wrong name is an error in the program, so it throws rather than returning a null handle.
  if (found == controls_.end()) {
    throw std::out_of_range("no control " + name + " in " + form_.name);
  }
  return found->second;
}

int FormWindow::ControlId(const std::string& name) const {
  return GetDlgCtrlID(Control(name));
}

int FormWindow::MenuId(const std::string& itemName) const {
  return menuIds_.at(itemName);
}

std::string FormWindow::ControlText(const std::string& name) const {
  HWND handle = Control(name);
  // The extra character is for the null. The reported length can be more than the real one, so the
  // text is cut to what was copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return Bytes(text);
}

void FormWindow::SetControlText(const std::string& name, const std::string& text) {
  // Changing an edit box this way sends its change notice, so OnCommand can run before this
  // returns.
  SetWindowTextW(Control(name), Wide(text).c_str());
}

void FormWindow::Show(HWND over) {
  CentreOver(window_, over);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  if (GetActiveWindow() == window_) {
    FocusControl();
  }
}

void FormWindow::KeepFocus() {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window_, focus)) {
    focus_ = focus;
  }
}

void FormWindow::FocusControl() {
  HWND target = focus_;
  if (target == nullptr || !IsChild(window_, target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(window_, nullptr, FALSE);
  }
  if (target != nullptr) {
    SetFocus(target);
  }
}

void FormWindow::OnCommand(int, int, HWND) {}

void FormWindow::OnClose() {
  Destroy();
}

void FormWindow::OnPaint(HDC, const RECT&) {}

HBRUSH FormWindow::ColourStatic(HWND control, HDC dc) {
  const auto found = byHandle_.find(control);
  // Null tells OnMessage to leave the colours to the default procedure.
  if (found == byHandle_.end() || (!found->second->textColour && !found->second->backColour)) {
    return nullptr;
  }
  const forms::Control& c = *found->second;
  if (c.textColour) {
    SetTextColor(dc, RGB(c.textColour->red, c.textColour->green, c.textColour->blue));
  }
  // With just a text colour set, the label keeps the window's face colour behind it. A system
  // brush is not owned here and stays out of `backBrushes_`.
  if (!c.backColour) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  const COLORREF back = RGB(c.backColour->red, c.backColour->green, c.backColour->blue);
  SetBkColor(dc, back);
  // Windows does not delete the returned brush, so one is made per control at its first painting,
  // used again later and deleted in the destructor.
  HBRUSH& brush = backBrushes_[control];
  if (brush == nullptr) {
    brush = CreateSolidBrush(back);
  }
  return brush;
}

void FormWindow::PaintDrawnLabels(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  for (const forms::Control& control : form_.controls) {
    if (!control.transparent) {
      continue;
    }
    // No growth is passed, so these labels stay at their designed place when the window gets
    // larger.
    RECT place = ControlRect(control, 0, 0);
    HGDIOBJ old = SelectObject(dc, ClassicFont(control.font.value_or(form_.font), dpi_));
    if (control.textColour) {
      SetTextColor(
          dc, RGB(control.textColour->red, control.textColour->green, control.textColour->blue));
    }
    const std::wstring text = Wide(control.caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_NOPREFIX | DT_WORDBREAK | (control.centred ? DT_CENTER : DT_LEFT));
    SelectObject(dc, old);
  }
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to the same control
      // (to the first one the first time), rather than to the window, which takes no keys.
      if (LOWORD(wParam) == WA_INACTIVE) {
        KeepFocus();
      } else if (!IsIconic(window_)) {
        FocusControl();
      }
      return 0;
    case WM_CANCELMODE:
      // Comes before the window is disabled, which takes the focus from its control.
      KeepFocus();
      break;
    case WM_ENABLE:
      // Let go after a command: the window takes the keys back, also when the window that was
      // active during the command (the progress window) has gone and left none active.
      if (wParam != FALSE && GetActiveWindow() == window_) {
        FocusControl();
      } else if (wParam != FALSE && GetActiveWindow() == nullptr && IsWindowVisible(window_)) {
        SetActiveWindow(window_);
      }
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        PlaceControls(LOWORD(lParam), HIWORD(lParam));
      }
      return 0;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush =
              ColourStatic(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      RECT client{};
      GetClientRect(window_, &client);
      OnPaint(dc, client);
      PaintDrawnLabels(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // True before Create has linked the object and after WM_NCDESTROY has cut the link.
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // This is the last message a window gets. Clearing both sides of the link keeps the object from
  // using a dead handle and the window from reaching the object; the virtual handlers do not see
  // the message.
  if (message == WM_NCDESTROY) {
    self->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

}  // namespace hb::winui
