// QtFrontend: the Frontend seam drawn with the real windows: the progress operations on
// ProgressWindow, the list on SelectionWindow's aircraft list, message boxes through a
// MessageBoxer, and the yield.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "app/frontend.h"
#include "ui/progress_window.h"

class QListWidget;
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
  void AttachList(QListWidget* list);
  // The window message boxes belong to while no progress window is up.
  void SetMessageOwner(QWidget* owner);
  // The progress window while it is shown, else null.
  ProgressWindow* progressWindow() const { return progressWindow_.get(); }

 private:
  ProgressWindow& Progress();

  MessageBoxer& boxer_;
  std::unique_ptr<ProgressWindow> progressWindow_;
  QPointer<QListWidget> list_;
  QPointer<QWidget> owner_;
};

}  // namespace hb::ui
