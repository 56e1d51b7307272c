// ScriptedMessageBoxer: answers by text, records every box.
#include "ui/scripted_message_boxer.h"

#include <QWidget>

namespace hb::test {

// Stores the request and its owner, runs `onShow`, and only then looks up the answer and writes
// the line, so `onShow` can still change the answer with `Answer`. Boxes other than questions
// return false.
bool ScriptedMessageBoxer::Show(const ui::MessageRequest& request) {
  requests_.push_back(request);
  owners_ << (request.parent != nullptr ? request.parent->objectName() : QStringLiteral("none"));
  if (onShow) {
    onShow(request);
  }
  switch (request.kind) {
    case MessageKind::kQuestion: {
      bool yes = false;
      // The last match wins. The map is sorted, so a longer start comes after a shorter one: "Do
      // you want" overrides "Do you".
      for (const auto& [textStart, answer] : answers_) {
        if (request.text.startsWith(textStart)) {
          yes = answer;
        }
      }
      lines_ << QStringLiteral("ask: %1 -> %2").arg(request.text, yes ? "Yes" : "No");
      return yes;
    }
    case MessageKind::kInformation:
      lines_ << QStringLiteral("inform: ") + request.text;
      break;
    case MessageKind::kExclamation:
      lines_ << QStringLiteral("warn: ") + request.text;
      break;
    case MessageKind::kCritical:
      lines_ << QStringLiteral("error: ") + request.text;
      break;
  }
  return false;
}

// Answers and `onShow` stay in force.
void ScriptedMessageBoxer::Clear() {
  lines_.clear();
  owners_.clear();
  requests_.clear();
}

}  // namespace hb::test
