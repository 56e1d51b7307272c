// Win32Frontend: progress, list, message boxes and the yield on the Win32 windows.
#include "winui/win32_frontend.h"

#include <commctrl.h>

#include "winui/message_box.h"

namespace hb::winui {

Win32Frontend::~Win32Frontend() = default;

ProgressWindow& Win32Frontend::Progress() {
  if (!progress_) {
    progress_ = std::make_unique<ProgressWindow>(owner_ != nullptr ? owner_ : hiddenOwner_);
  }
  return *progress_;
}

void Win32Frontend::ShowProgress() {
  ProgressWindow& window = Progress();
  if (!window.Visible()) {
    window.Show(owner_);
  }
  // The removal never yields: the window is drawn now, not when the loop next runs.
  RedrawWindow(window.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  limiter_.Painted();
  undrawn_ = false;
}

void Win32Frontend::SetProgressRange(int minimum, int maximum) {
  HWND bar = Progress().Bar();
  SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
  SendMessageW(bar, PBM_SETPOS, 0, 0);
  Changed();
}

void Win32Frontend::StepProgress() {
  HWND bar = Progress().Bar();
  const LRESULT value = SendMessageW(bar, PBM_GETPOS, 0, 0);
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(value + 1), 0);
  Changed();
}

void Win32Frontend::SetStatus(const std::string& text) {
  SetWindowTextW(Progress().StatusLabel(), Wide(text).c_str());
  Changed();
}

void Win32Frontend::SetCurrentItem(const std::string& text) {
  SetWindowTextW(Progress().CurrentItemLabel(), Wide(text).c_str());
  Changed();
}

void Win32Frontend::Changed() {
  undrawn_ = true;
  if (limiter_.Due()) {
    Flush();
  }
}

void Win32Frontend::Flush() {
  if (!undrawn_) {
    return;
  }
  if (list_ != nullptr) {
    list_->Publish();
  }
  if (progress_ && progress_->Open()) {
    UpdateWindow(progress_->Handle());
    RedrawWindow(progress_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  limiter_.Painted();
  undrawn_ = false;
}

void Win32Frontend::CloseProgress() {
  Flush();
  // Discarded, so the next showing starts from "-None-" and an empty bar.
  progress_.reset();
}

void Win32Frontend::ClearList() {
  if (list_ != nullptr) {
    list_->Clear();
  }
}

void Win32Frontend::AppendTitle(const std::string& title) {
  if (list_ != nullptr) {
    list_->Append(title);
    Changed();
  }
}

bool Win32Frontend::ShowMessage(MessageKind kind, const std::string& text,
                                const MessageDetail& detail) {
  undrawn_ = true;
  Flush();
  // The box stands over what the operation has reached, over the progress window while one runs.
  HWND owner = progress_ && progress_->Open() ? progress_->Handle() : owner_;
  // A box re-enables its owner as it closes: a window held off for a running command stays so.
  const bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
  const bool answer = ShowMessageBox(owner, kind, text, detail);
  if (owner != nullptr && IsWindow(owner)) {
    EnableWindow(owner, ownerEnabled ? TRUE : FALSE);
  }
  return answer;
}

void Win32Frontend::Yield() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The end of the program, asked for while a command runs: the outer loop sees it too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Flush();
}

}  // namespace hb::winui
