// Program: the windows ProgramFlow asks for, the one About window, and which window is the last.
#include "winui/program.h"

#include <stdexcept>

#include "forms/program_forms.h"

namespace hb::winui {

namespace {

// Carries out what ProgramFlow and the open windows ask for: it creates the windows, shows them
// and runs the thread's message loop. A hidden owner window receives two messages the program
// posts to itself, one that lets the flow open the selection window and one that frees the objects
// of closed windows. Posting puts this work off until the handler that asked for it has returned,
// so a window object is not deleted under its own running code. Closing is therefore two steps:
// the Win32 window goes first, its C++ object later.
constexpr wchar_t kOwnerClass[] = L"HangarbroomOwner";
constexpr UINT kLoadSelection = WM_APP + 1;
constexpr UINT kReleaseClosed = WM_APP + 2;

}  // namespace

Program::Program(FileSystem& fs) : fs_(fs) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Program::OwnerProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kOwnerClass;
  RegisterClassExW(&windowClass);
  // The owner of the windows kept out of the taskbar; never shown.
  ownerWindow_ = CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  if (ownerWindow_ == nullptr) {
    throw std::runtime_error("the program's owner window cannot be created");
  }
  // Messages sent while CreateWindowExW runs arrive before this pointer is stored; OwnerProcedure
  // finds null then and leaves them to DefWindowProcW.
  SetWindowLongPtrW(ownerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  frontend_ = std::make_unique<Win32Frontend>(ownerWindow_);
  flow_ =
      std::make_unique<ProgramFlow>(fs_, folders_, *frontend_, static_cast<ProgramWindows&>(*this));
}

// The windows go first because they hold references to the frontend; SelectionWindow's destructor
// still calls DetachList on it. The owner window goes last, since destroying an owner also
// destroys the windows it owns.
Program::~Program() {
  aboutWindow_.reset();
  selectionWindow_.reset();
  settingsWindow_.reset();
  splashWindow_.reset();
  flow_.reset();
  frontend_.reset();
  DestroyWindow(ownerWindow_);
}

void Program::Start() {
  splashWindow_ = std::make_unique<SplashWindow>(ownerWindow_, forms::kSplashMs,
                                                 [this] { flow_->RunStartUpRoutine(); });
  splashWindow_->Show(nullptr);
}

int Program::Run() {
  Start();
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HWND active = GetActiveWindow();
    // Tab, Enter and Esc are handled here for the active window, the last two arriving as IDOK and
    // IDCANCEL commands. A message handled this way must not be dispatched a second time.
    if (active != nullptr && IsDialogMessageW(active, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void Program::DismissSplash() {
  splashWindow_->Dismiss();
  PostMessageW(ownerWindow_, kReleaseClosed, 0, 0);
}

void Program::OpenSettingsWindow() {
  settingsWindow_ = std::make_unique<SettingsWindow>(fs_, folders_, *frontend_, *this);
  frontend_->SetMessageOwner(settingsWindow_->Handle());
  settingsWindow_->Show(nullptr);
}

void Program::ShowSelectionWindow() {
  // From the message loop, so the window that asked for it has finished its own event first.
  PostMessageW(ownerWindow_, kLoadSelection, 0, 0);
}

void Program::DiscardSelectionWindow() {
  if (selectionWindow_ && selectionWindow_->Open()) {
    // Released from the message loop, once the window's own menu command is over.
    selectionWindow_->Destroy();
    PostMessageW(ownerWindow_, kReleaseClosed, 0, 0);
  }
}

SelectionController* Program::MakeSelectionWindow() {
  // A closed window whose object has not been released yet also counts, so nullptr can come back
  // shortly after a close.
  if (selectionWindow_) {
    return nullptr;
  }
  selectionWindow_ =
      std::make_unique<SelectionWindow>(fs_, folders_, *frontend_, *this, pictureLoader_);
  return &selectionWindow_->controller();
}

void Program::RevealSelectionWindow() {
  if (selectionWindow_ && selectionWindow_->Open()) {
    selectionWindow_->Show(nullptr);
    SetForegroundWindow(selectionWindow_->Handle());
  }
}

void Program::ShowAbout(HWND from) {
  if (!aboutWindow_ || !aboutWindow_->Open()) {
    aboutWindow_ = std::make_unique<AboutWindow>(*this);
    aboutWindow_->Show(from);
  }
  SetForegroundWindow(aboutWindow_->Handle());
}

void Program::EndProgram() {
  flow_->EndProgram();
}

void Program::ChangeSettings() {
  flow_->ChangeSettings();
}

void Program::SettingsAbandoned() {
  flow_->SettingsAbandoned();
}

void Program::HideWindows() {
  for (FormWindow* window :
       std::initializer_list<FormWindow*>{splashWindow_.get(), settingsWindow_.get(),
                                          selectionWindow_.get(), aboutWindow_.get()}) {
    if (window != nullptr && window->Open()) {
      ShowWindow(window->Handle(), SW_HIDE);
    }
  }
}

void Program::Quit() {
  PostQuitMessage(0);
}

// The selection window counts only while both the flow and the window itself report it open.
bool Program::AnyWindowOpen() const {
  return (flow_->SelectionWindowOpen() && selectionWindow_ && selectionWindow_->Open()) ||
         (splashWindow_ && splashWindow_->Open()) || (settingsWindow_ && settingsWindow_->Open()) ||
         (aboutWindow_ && aboutWindow_->Open());
}

void Program::WindowClosed(FormWindow* window) {
  // The flow hears of the closing before AnyWindowOpen asks it whether the selection window is
  // open.
  if (window == selectionWindow_.get()) {
    flow_->SelectionWindowClosing();
  }
  PostMessageW(ownerWindow_, kReleaseClosed, 0, 0);
  if (!AnyWindowOpen()) {
    EndProgram();
  }
}

void Program::ReleaseClosedWindows() {
  if (splashWindow_ && !splashWindow_->Open()) {
    splashWindow_.reset();
  }
  if (settingsWindow_ && !settingsWindow_->Open()) {
    settingsWindow_.reset();
  }
  if (aboutWindow_ && !aboutWindow_->Open()) {
    aboutWindow_.reset();
  }
  // The controller is a member of the selection window, so a closed window that is still busy
  // keeps its object.
  if (selectionWindow_ && !selectionWindow_->Open() && !selectionWindow_->Busy()) {
    selectionWindow_.reset();
  }
}

LRESULT CALLBACK Program::OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Program*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == kLoadSelection) {
    self->flow_->OpenSelectionWindow();
    return 0;
  }
  if (self != nullptr && message == kReleaseClosed) {
    self->ReleaseClosedWindows();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace hb::winui
