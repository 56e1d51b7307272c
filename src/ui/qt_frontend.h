// QtFrontend: the Frontend seam drawn with the real windows: the progress operations on
// ProgressWindow, the list on SelectionWindow's aircraft list, message boxes through a
// MessageBoxer, and the yield.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/frontend.h"
#include "controller/repaint_limiter.h"
#include "ui/aircraft_list_model.h"
#include "ui/progress_window.h"

class QWidget;

namespace hb::ui {

class MessageBoxer;

class QtFrontend : public Frontend {
 public:
  explicit QtFrontend(MessageBoxer& boxer);
  ~QtFrontend() override;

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

  // The list the titles go to (SelectionWindow's aircraft list).
  void AttachList(AircraftListModel* list);
  // No list, when `list` is the one attached.
  void DetachList(AircraftListModel* list);
  // The window message boxes and the progress window belong to while no progress window is up.
  void SetMessageOwner(QWidget* owner);
  // The progress window while it is shown, else null.
  ProgressWindow* progressWindow() const { return progressWindow_.get(); }
  // The rate of the progress window's repaints and of the list's growth.
  RepaintLimiter& limiter() { return limiter_; }

  // Draws what the progress window and the list were told since their last repaint.
  void Flush();

 private:
  // What the progress window was told and has not yet drawn.
  struct Pending {
    std::optional<std::pair<int, int>> range;
    std::optional<int> value;
    std::optional<QString> status;
    std::optional<QString> item;
    bool Any() const { return range || value || status || item; }
  };

  ProgressWindow& Progress();
  // Draws a change now when the rate allows, else at the next chance: a later change, a yield
  // once the interval is over, a message box or the window's close.
  void Changed();

  MessageBoxer& boxer_;
  std::unique_ptr<ProgressWindow> progressWindow_;
  QPointer<AircraftListModel> list_;
  QPointer<QWidget> owner_;
  Pending pending_;
  RepaintLimiter limiter_;
  // A walk yields once per aircraft folder, tens of thousands of times a second, and handling
  // events costs more than reading a folder; a hundred times a second answers a person as well.
  static constexpr std::chrono::milliseconds kYieldInterval{10};
  RepaintLimiter yields_;
  QTimer flushTimer_;
};

}  // namespace hb::ui
