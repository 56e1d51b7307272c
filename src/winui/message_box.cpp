// ShowMessageBox and its details window.
#include "winui/message_box.h"

#include <commctrl.h>

#include <optional>
#include <vector>

#include "app/version.h"
#include "controller/key_gate.h"
#include "winui/classic_font.h"
#include "winui/form_window.h"
#include "winui/message_box_layout.h"

namespace hb::winui {

namespace {

// Shows a message box and, when there are detail lines, puts them behind a renamed Help button.
// ShowMessageBox stores the lines in shownDetails and sets a hook on its own thread; when the box
// is activated, RenameHelpButton renames and widens the button, subclasses the box and removes the
// hook. A click then reaches ShowDetails through BoxProcedure, and F1 through
// DetailsButtonPressed. ShowDetails runs its own message loop inside the box's loop, so the box
// waits underneath until the details are closed.
constexpr wchar_t kDetailsClass[] = L"HangarbroomDetails";
constexpr int kDetailsOk = 100;

// The lines behind "Show Details..." of the box being shown; one box is open at a time.
std::wstring shownDetails;
HHOOK boxHook = nullptr;
// The gate on the question being shown, and the hook that holds its keys back.
std::optional<KeyGate> keyGate;
HHOOK keyHook = nullptr;

// Every key Windows knows of that is down now, mouse buttons left out.
std::vector<int> KeysDownNow() {
  std::vector<int> down;
  for (int key = 0x08; key < 0xFF; ++key) {
    // The thread's own key state too: the press that opened the box is down in it while its
    // message is handled, where the asynchronous state may already have missed it.
    if ((GetAsyncKeyState(key) & 0x8000) != 0 || (GetKeyState(key) & 0x8000) != 0) {
      down.push_back(key);
    }
  }
  return down;
}

// Turns a key the gate keeps out into WM_NULL before the box's loop sees it (and before
// TranslateMessage makes a character of it). Bit 30 of a key message is the key's previous
// state: set on a key-down, the keyboard is repeating it.
LRESULT CALLBACK GateKeys(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && keyGate) {
    MSG* message = reinterpret_cast<MSG*>(lParam);
    const int key = static_cast<int>(message->wParam);
    const bool repeated = (message->lParam & (LPARAM{1} << 30)) != 0;
    bool takes = true;
    if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) {
      takes = keyGate->TakesKeyDown(key, repeated);
    } else if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) {
      // A key-up always has bit 30 set: it is no repeat.
      takes = keyGate->TakesKeyUp(key, false);
    }
    if (!takes) {
      message->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK DetailsProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The button sends kDetailsOk, while IsDialogMessageW can turn Enter and Escape into IDOK
      // and IDCANCEL, so the three ids close the window alike.
      if (LOWORD(wParam) == kDetailsOk || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        DestroyWindow(window);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// A small modal window over the message box with the detail lines, read-only, and OK.
void ShowDetails(HWND box) {
  // The class is registered on the first call only and the result is kept, so after a failure
  // later calls also return without opening a window.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DetailsProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kDetailsClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    return;
  }
  const int width = Pixels(7200);
  const int height = Pixels(4200);
  HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kDetailsClass, Wide(kMessageTitle).c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, width, height, box,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    return;
  }
  // The width and height above are outer sizes, so the controls are laid out from the client area
  // measured after creation.
  RECT client{};
  GetClientRect(window, &client);
  HFONT font = ClassicFont({8.25, false, false});
  const int margin = Pixels(120);
  const int buttonHeight = Pixels(375);
  // Three margins are taken off the height: above the text, between text and button, and below the
  // button. With a margin of 8, a button 25 high and a client height of 250, the text is 201 high
  // and ends at 209, and the button starts at 217.
  HWND lines = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", shownDetails.c_str(),
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | WS_TABSTOP,
      margin, margin, client.right - 2 * margin, client.bottom - 3 * margin - buttonHeight, window,
      nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND ok = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      client.right - margin - Pixels(1200), client.bottom - margin - buttonHeight, Pixels(1200),
      buttonHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDetailsOk)),
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(lines, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  CentreOver(window, box);
  // Disabling the box makes the details window modal to it; the loop below takes over the thread's
  // messages meanwhile.
  EnableWindow(box, FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(ok);
  MSG message;
  // IsWindow is tested before GetMessageW, so once DetailsProcedure has destroyed the window the
  // loop ends instead of waiting for another message.
  while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The details window was destroyed while the box was still disabled, so the box is enabled first
  // and then made active explicitly.
  EnableWindow(box, TRUE);
  SetActiveWindow(box);
}

// Climbing to the root window finds the box whether the handle is that of a control in it or of
// the box itself.
void CALLBACK DetailsButtonPressed(LPHELPINFO help) {
  HWND button = static_cast<HWND>(help->hItemHandle);
  HWND box = GetAncestor(button, GA_ROOT);
  ShowDetails(box != nullptr ? box : button);
}

// The Help button opens the details itself: not every message box passes its click on as
// WM_HELP (Wine's does not), while F1 still reaches DetailsButtonPressed. Once the box has laid
// itself out, its Help button is named "Show Details..." and the box is laid out again for it.
LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
  if (message == WM_INITDIALOG) {
    const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
    if (HWND button = GetDlgItem(box, IDHELP)) {
      SetWindowTextW(button, L"Show Details...");
    }
    FitMessageBox(box);
    return result;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDHELP) {
    ShowDetails(box);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(box, BoxProcedure, 0);
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

// Takes over the box as it is made, before it lays itself out.
LRESULT CALLBACK CatchBox(int code, WPARAM wParam, LPARAM lParam) {
  wchar_t className[16] = {};
  HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && GetClassNameW(window, className, 16) > 0 &&
      lstrcmpW(className, L"#32770") == 0) {
    SetWindowSubclass(window, BoxProcedure, 0, 0);
    UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool ShowMessageBox(HWND owner, MessageKind kind, const std::string& text,
                    const MessageDetail& detail) {
  std::string shown = text;
  if (!detail.summary.empty()) {
    shown += "\n\n" + detail.summary;
  }
  UINT style = MB_SETFOREGROUND;
  switch (kind) {
    case MessageKind::kQuestion:
      style |= MB_YESNO;
      break;
    case MessageKind::kInformation:
      style |= MB_OK | MB_ICONINFORMATION;
      break;
    case MessageKind::kExclamation:
      style |= MB_OK | MB_ICONEXCLAMATION;
      break;
    case MessageKind::kCritical:
      style |= MB_OK | MB_ICONHAND;
      break;
  }
  std::string lines;
  if (detail.summary.empty()) {
    // A plan or a list reads as the routine wrote it, down to its closing line end.
    lines = DetailText(detail);
  } else {
    for (std::size_t i = 0; i < detail.lines.size(); ++i) {
      lines += (i == 0 ? "" : "\n") + detail.lines[i];
    }
  }
  std::wstring details;
  for (const wchar_t c : Wide(lines)) {
    if (c == L'\n') {
      details += L'\r';
    }
    details += c;
  }
  const std::wstring wideText = Wide(shown);
  const std::wstring title = Wide(kMessageTitle);
  MSGBOXPARAMSW box{};
  box.cbSize = sizeof(box);
  box.hwndOwner = owner;
  box.hInstance = GetModuleHandleW(nullptr);
  box.lpszText = wideText.c_str();
  box.lpszCaption = title.c_str();
  box.dwStyle = style;
  if (!details.empty()) {
    box.dwStyle |= MB_HELP;
    box.lpfnMsgBoxCallback = DetailsButtonPressed;
    shownDetails = details;
  }
  boxHook = SetWindowsHookExW(WH_CBT, CatchBox, nullptr, GetCurrentThreadId());
  if (GatesKeys(kind)) {
    keyGate.emplace(KeysDownNow());
    keyHook = SetWindowsHookExW(WH_GETMESSAGE, GateKeys, nullptr, GetCurrentThreadId());
  }
  const int answer = MessageBoxIndirectW(&box);
  if (keyHook != nullptr) {
    UnhookWindowsHookEx(keyHook);
    keyHook = nullptr;
  }
  keyGate.reset();
  if (boxHook != nullptr) {
    UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
  }
  return kind == MessageKind::kQuestion && answer == IDYES;
}

}  // namespace hb::winui
