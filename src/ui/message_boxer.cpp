// MakeMessageRequest and the QMessageBox implementation of the message boxes.
#include "ui/message_boxer.h"

#include <QMessageBox>
#include <QRegularExpression>

#include "ui/qt_text.h"

namespace hb::ui {

namespace {

bool IsCountLine(const QString& line) {
  static const QRegularExpression countLine(QStringLiteral("^\\d+ operations? failed[.:]$"));
  return countLine.match(line).hasMatch();
}

}  // namespace

MessageRequest MakeMessageRequest(MessageKind kind, const std::string& text,
                                  const std::string& detail, QWidget* parent) {
  MessageRequest request;
  request.kind = kind;
  request.text = ShownText(text);
  request.parent = parent;
  const QString shownDetail = ShownText(detail);
  const qsizetype lineEnd = shownDetail.indexOf(QLatin1Char('\n'));
  const QString firstLine = shownDetail.left(lineEnd).trimmed();
  if (IsCountLine(firstLine)) {
    request.informativeText = firstLine;
    request.detailedText = lineEnd < 0 ? QString() : shownDetail.mid(lineEnd + 1).trimmed();
    if (request.detailedText.isEmpty()) {
      request.detailedText = shownDetail.trimmed();
    }
  } else {
    request.detailedText = shownDetail;
  }
  return request;
}

bool DialogMessageBoxer::Show(const MessageRequest& request) {
  QMessageBox box(request.parent);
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
  box.exec();
  return request.kind == MessageKind::kQuestion &&
         box.clickedButton() == box.button(QMessageBox::Yes);
}

}  // namespace hb::ui
