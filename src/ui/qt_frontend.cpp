// QtFrontend: every change to the progress window is repainted at once, because the work runs
// on the one user-interface thread and only the inventory walk lets events through.
#include "ui/qt_frontend.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

#include "ui/message_boxer.h"
#include "ui/qt_text.h"

namespace hb::ui {

QtFrontend::QtFrontend(MessageBoxer& boxer) : boxer_(boxer) {}

QtFrontend::~QtFrontend() = default;

ProgressWindow& QtFrontend::Progress() {
  if (!progressWindow_) {
    progressWindow_ = std::make_unique<ProgressWindow>();
  }
  return *progressWindow_;
}

void QtFrontend::ShowProgress() {
  ProgressWindow& window = Progress();
  window.show();
  window.raise();
  // The removal never yields, so the new window would not be drawn before it closes again:
  // let the window system map and paint it now, with clicks and keys kept out.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (progressWindow_) {
    progressWindow_->repaint();
  }
}

void QtFrontend::SetProgressRange(int minimum, int maximum) {
  QProgressBar* bar = Progress().ProgressBar();
  bar->setRange(minimum, maximum);
  bar->setValue(0);
  bar->repaint();
}

void QtFrontend::StepProgress() {
  QProgressBar* bar = Progress().ProgressBar();
  bar->setValue(bar->value() + 1);
  bar->repaint();
}

void QtFrontend::SetStatus(const std::string& text) {
  QLabel* label = Progress().StatusLabel();
  label->setText(ShownText(text));
  label->repaint();
}

void QtFrontend::SetCurrentItem(const std::string& text) {
  QLabel* label = Progress().CurrentItemLabel();
  label->setText(ShownText(text));
  label->repaint();
}

void QtFrontend::CloseProgress() {
  // Discarded, so the next showing starts from "-None-" and an empty bar.
  if (progressWindow_) {
    progressWindow_->hide();
    progressWindow_.reset();
  }
}

void QtFrontend::ClearList() {
  if (list_) {
    list_->clear();
  }
}

void QtFrontend::AppendTitle(const std::string& title) {
  if (list_) {
    list_->addItem(ShownText(title));
  }
}

bool QtFrontend::ShowMessage(MessageKind kind, const std::string& text,
                             const MessageDetail& detail) {
  // Shown on top of the progress window while an operation runs.
  QWidget* parent = progressWindow_ ? progressWindow_.get() : owner_.data();
  return boxer_.Show(MakeMessageRequest(kind, text, detail, parent));
}

void QtFrontend::Yield() {
  QCoreApplication::processEvents();
}

void QtFrontend::AttachList(QListWidget* list) {
  list_ = list;
}

void QtFrontend::SetMessageOwner(QWidget* owner) {
  owner_ = owner;
}

}  // namespace hb::ui
