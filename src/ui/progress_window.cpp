// ProgressWindow's layout: banner, bar, "Scanning:" with the current item, "STATUS:" with the
// phase.
#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "forms/program_forms.h"
#include "ui/classic_layout.h"

namespace hb::ui {

namespace {

// Builds the window from the progress form, looking up each control by name. MakeLabel creates a
// label, fills in its caption and places it; the pointers to the bar, the status and the current
// item are kept for the accessors, while the fixed texts need none. The controls are children of
// the client area, so Qt deletes them with the window and the kept pointers must not outlive it.
QLabel* MakeLabel(QWidget* parent, const forms::Form& form, const char* name) {
  const forms::Control& control = form.Find(name);
  auto* label = new QLabel(QString::fromLatin1(control.caption.c_str()), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(control.wraps);
  PlaceControl(label, control);
  return label;
}

}  // namespace

ProgressWindow::ProgressWindow() {
  const forms::Form& form = forms::ProgressForm();
  SetUpWindow(this, form);
  QWidget* client = MakeClientArea(this, nullptr, form);

  MakeLabel(client, form, "waitLabel");
  progressBar_ = new QProgressBar(client);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  PlaceControl(progressBar_, form.Find("progressBar"));
  MakeLabel(client, form, "scanningCaption");
  currentItemLabel_ = MakeLabel(client, form, "currentItemLabel");
  MakeLabel(client, form, "statusCaption");
  statusLabel_ = MakeLabel(client, form, "statusLabel");
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event leaves the window up. hide() sends no close event, so the program can still
  // take the window down.
  event->ignore();
}

}  // namespace hb::ui
