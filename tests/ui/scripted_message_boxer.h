// ScriptedMessageBoxer: message boxes answered from a script, with a record of every box shown,
// so no window test waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "ui/message_boxer.h"

namespace hb::test {

class ScriptedMessageBoxer : public ui::MessageBoxer {
 public:
  // The answer to every question whose text starts with `textStart`; other questions get No.
  void Answer(const QString& textStart, bool yes) { answers_[textStart] = yes; }
  bool Show(const ui::MessageRequest& request) override;

  // One line per box, as the user read it: "ask: TEXT -> Yes", "inform: TEXT", "warn: TEXT",
  // "error: TEXT".
  QStringList Lines() const { return lines_; }
  const std::vector<ui::MessageRequest>& Requests() const { return requests_; }
  // The window each box was shown over, by its object name.
  QStringList Owners() const { return owners_; }
  void Clear();

  // Runs while a box is up, before it is answered.
  std::function<void(const ui::MessageRequest&)> onShow;

 private:
  std::map<QString, bool> answers_;
  QStringList lines_;
  QStringList owners_;
  std::vector<ui::MessageRequest> requests_;
};

}  // namespace hb::test
