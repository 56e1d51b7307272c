// MakeMessageRequest and the QMessageBox implementation of the message boxes.
#include "ui/message_boxer.h"

#include <QMessageBox>

#include "app/version.h"
#include "controller/key_gate.h"
#include "ui/key_filter.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

namespace hb::ui {

namespace {

// A box centred on its owner. The box takes its final size while it is being shown, after Qt
// has placed it, so it is placed again then, before the window system maps it.
class CentredMessageBox : public QMessageBox {
 public:
  explicit CentredMessageBox(QWidget* owner) : QMessageBox(owner), owner_(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CentreOver(this, owner_);
  }

 private:
  QWidget* owner_;
};

}  // namespace

MessageRequest MakeMessageRequest(MessageKind kind, const std::string& text,
                                  const MessageDetail& detail, QWidget* parent) {
  MessageRequest request;
  request.kind = kind;
  request.text = ShownText(text);
  request.parent = parent;
  request.informativeText = ShownText(detail.summary);
  if (detail.summary.empty()) {
    // A plan or a list reads as the routine wrote it, down to its closing line end.
    request.detailedText = ShownText(DetailText(detail));
  } else {
    QStringList lines;
    for (const std::string& line : detail.lines) {
      lines << ShownText(line);
    }
    request.detailedText = lines.join(QLatin1Char('\n'));
  }
  return request;
}

DialogMessageBoxer::DialogMessageBoxer() : keys_(std::make_unique<KeyFilter>()) {}

DialogMessageBoxer::~DialogMessageBoxer() = default;

bool DialogMessageBoxer::Show(const MessageRequest& request) {
  CentredMessageBox box(request.parent);
  box.setWindowTitle(QString::fromLatin1(kMessageTitle));
  box.setText(request.text);
  box.setInformativeText(request.informativeText);
  if (!request.detailedText.isEmpty()) {
    box.setDetailedText(request.detailedText);
  }
  switch (request.kind) {
    case MessageKind::kQuestion:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageKind::kInformation:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageKind::kExclamation:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageKind::kCritical:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  if (GatesKeys(request.kind)) {
    keys_->BeginGate(&box);
  }
  box.exec();
  keys_->EndGate();
  return request.kind == MessageKind::kQuestion &&
         box.clickedButton() == box.button(QMessageBox::Yes);
}

}  // namespace hb::ui
