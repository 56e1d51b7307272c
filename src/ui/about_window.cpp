// AboutWindow's layout and its OK button.
#include "ui/about_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "forms/program_forms.h"
#include "ui/classic_layout.h"
#include "ui/program_host.h"
#include "ui/shared_controls.h"

namespace hb::ui {

// Builds the window from the form's control table in one pass, turning each entry into the banner,
// the credits frame, a credit line or the button. Credit lines take the frame made so far as their
// parent, so the frame must precede them in the table. OK and Escape both go through close(),
// which leads to closeEvent; once that accepts, Qt hides the window and, by WA_DeleteOnClose,
// deletes it.
AboutWindow::AboutWindow(ProgramHost& host) : host_(host) {
  const forms::Form& form = forms::AboutForm();
  setAttribute(Qt::WA_DeleteOnClose);
  SetUpWindow(this, form);
  QWidget* client = MakeClientArea(this, nullptr, form);

  QGroupBox* creditsFrame = nullptr;
  for (const forms::Control& control : form.controls) {
    const QString caption = QString::fromLatin1(control.caption.c_str());
    if (control.name == "bannerLabel") {
      MakeBanner(client, control);
    } else if (control.kind == forms::ControlKind::kFrame) {
      creditsFrame = new QGroupBox(caption, client);
      PlaceControl(creditsFrame, control);
    } else if (control.kind == forms::ControlKind::kLabel) {
      // The credit lines, inside the frame.
      auto* label = new QLabel(caption, creditsFrame);
      label->setWordWrap(control.wraps);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      PlaceControl(label, control);
      if (control.fitsText) {
        FitLabelText(label);
      }
    } else {
      auto* okButton = new QPushButton(caption, client);
      PlaceControl(okButton, control);
      connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    }
  }
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  // The window is still visible at this point, so it passes itself for the host to leave out when
  // it looks for other open windows.
  host_.WindowClosing(this);
  event->accept();
}

}  // namespace hb::ui
