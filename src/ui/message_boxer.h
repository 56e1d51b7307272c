// The message boxes of the windows, behind an interface so tests can answer them from a script
// instead of a person clicking.
#pragma once

#include <QString>
#include <string>

#include "app/frontend.h"

class QWidget;

namespace hb::ui {

struct MessageRequest {
  MessageKind kind = MessageKind::kInformation;
  QString text;
  QString informativeText;  // a count line of the detail, shown under the text
  QString detailedText;     // behind "Show Details..."
  QWidget* parent = nullptr;
};

// Splits a routine's detail: a first line such as "3 operations failed." goes under the text,
// the list below it behind "Show Details..."; any other detail goes behind the button whole.
MessageRequest MakeMessageRequest(MessageKind kind, const std::string& text,
                                  const std::string& detail, QWidget* parent);

class MessageBoxer {
 public:
  virtual ~MessageBoxer() = default;
  // Shows the box and waits for the answer. True only when a question was answered Yes.
  virtual bool Show(const MessageRequest& request) = 0;
};

// The real boxes: QMessageBox, titled kMessageTitle.
class DialogMessageBoxer : public MessageBoxer {
 public:
  bool Show(const MessageRequest& request) override;
};

}  // namespace hb::ui
