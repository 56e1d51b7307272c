// Win32Frontend: the Frontend seam drawn with the Win32 windows: the progress operations on
// ProgressWindow, the titles on the selection window's list, message boxes, and the yield. The
// work runs on the one thread that owns the windows; every change is drawn explicitly, at most
// about 30 times a second, and whatever is undrawn is drawn before a message box and before the
// progress window closes.
#pragma once

#include "winui/windows_api.h"

#include <memory>
#include <string>

#include "app/frontend.h"
#include "controller/repaint_limiter.h"
#include "winui/progress_window.h"

namespace hb::winui {

// Where the titles go: the selection window's list.
class TitleSink {
 public:
  virtual ~TitleSink() = default;
  virtual void Clear() = 0;
  virtual void Append(const std::string& title) = 0;
  // Draws the titles appended since the last call: they are added undrawn.
  virtual void Publish() = 0;
};

class Win32Frontend : public Frontend {
 public:
  explicit Win32Frontend(HWND hiddenOwner) : hiddenOwner_(hiddenOwner) {}
  ~Win32Frontend() override;

  void ShowProgress() override;
  void SetProgressRange(int minimum, int maximum) override;
  void StepProgress() override;
  void SetStatus(const std::string& text) override;
  void SetCurrentItem(const std::string& text) override;
  void CloseProgress() override;

  void ClearList() override;
  void AppendTitle(const std::string& title) override;

  bool ShowMessage(MessageKind kind, const std::string& text, const MessageDetail& detail) override;
  void Yield() override;

  void AttachList(TitleSink* list) { list_ = list; }
  // No list, when `list` is the one attached.
  void DetachList(TitleSink* list) { list_ = list_ == list ? nullptr : list_; }
  // The window message boxes and the progress window stand over while no progress window is up.
  void SetMessageOwner(HWND owner) { owner_ = owner; }
  // Draws what changed since the last drawing.
  void Flush();

 private:
  ProgressWindow& Progress();
  // Draws now when the rate allows.
  void Changed();

  HWND hiddenOwner_;
  HWND owner_ = nullptr;
  std::unique_ptr<ProgressWindow> progress_;
  TitleSink* list_ = nullptr;
  RepaintLimiter limiter_;
  bool undrawn_ = false;
};

}  // namespace hb::winui
