// QtFrontend: the work runs on the one user-interface thread and only the inventory walk lets
// events through, so every change the window shows is repainted explicitly. The walk makes
// thousands of changes a second; they are drawn together, about 30 times a second, and whatever
// is still undrawn is drawn before a message box opens and before the window closes.
#include "ui/qt_frontend.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/message_boxer.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace hb::ui {

QtFrontend::QtFrontend(MessageBoxer& boxer) : boxer_(boxer) {
  yields_.SetInterval(kYieldInterval);
  flushTimer_.setSingleShot(true);
  QObject::connect(&flushTimer_, &QTimer::timeout, [this] { Flush(); });
}

QtFrontend::~QtFrontend() = default;

ProgressWindow& QtFrontend::Progress() {
  if (!progressWindow_) {
    progressWindow_ = std::make_unique<ProgressWindow>();
    CentreOver(progressWindow_.get(), owner_);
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
    limiter_.Painted();
  }
}

void QtFrontend::SetProgressRange(int minimum, int maximum) {
  Progress();
  pending_.range = {minimum, maximum};
  pending_.value = 0;
  Changed();
}

void QtFrontend::StepProgress() {
  const int value = pending_.value ? *pending_.value : Progress().ProgressBar()->value();
  pending_.value = value + 1;
  Changed();
}

void QtFrontend::SetStatus(const std::string& text) {
  Progress();
  pending_.status = ShownText(text);
  Changed();
}

void QtFrontend::SetCurrentItem(const std::string& text) {
  Progress();
  pending_.item = ShownText(text);
  Changed();
}

void QtFrontend::Changed() {
  if (limiter_.Due()) {
    Flush();
  } else if (!flushTimer_.isActive()) {
    flushTimer_.start(limiter_.Remaining());
  }
}

void QtFrontend::Flush() {
  flushTimer_.stop();
  if (list_) {
    list_->Publish();
  }
  if (progressWindow_ && pending_.Any()) {
    QProgressBar* bar = progressWindow_->ProgressBar();
    if (pending_.range) {
      bar->setRange(pending_.range->first, pending_.range->second);
    }
    if (pending_.value) {
      bar->setValue(*pending_.value);
    }
    if (pending_.range || pending_.value) {
      bar->repaint();
    }
    if (pending_.status) {
      progressWindow_->StatusLabel()->setText(*pending_.status);
      progressWindow_->StatusLabel()->repaint();
    }
    if (pending_.item) {
      progressWindow_->CurrentItemLabel()->setText(*pending_.item);
      progressWindow_->CurrentItemLabel()->repaint();
    }
  }
  pending_ = {};
  limiter_.Painted();
}

void QtFrontend::CloseProgress() {
  // The final state is drawn before the window goes, as every change was before it.
  Flush();
  // Discarded, so the next showing starts from "-None-" and an empty bar.
  if (progressWindow_) {
    progressWindow_->hide();
    progressWindow_.reset();
  }
  limiter_.Reset();
}

void QtFrontend::ClearList() {
  if (list_) {
    list_->Clear();
  }
}

void QtFrontend::AppendTitle(const std::string& title) {
  if (list_) {
    list_->Append(title);
    Changed();
  }
}

bool QtFrontend::ShowMessage(MessageKind kind, const std::string& text,
                             const MessageDetail& detail) {
  // The box stands over what the operation has reached, on top of the progress window while
  // one runs.
  Flush();
  QWidget* parent = progressWindow_ ? progressWindow_.get() : owner_.data();
  return boxer_.Show(MakeMessageRequest(kind, text, detail, parent));
}

void QtFrontend::Yield() {
  if (!yields_.Due()) {
    return;
  }
  QCoreApplication::processEvents();
  yields_.Painted();
}

void QtFrontend::AttachList(AircraftListModel* list) {
  list_ = list;
}

void QtFrontend::DetachList(AircraftListModel* list) {
  if (list_ == list) {
    list_ = nullptr;
  }
}

void QtFrontend::SetMessageOwner(QWidget* owner) {
  owner_ = owner;
}

}  // namespace hb::ui
