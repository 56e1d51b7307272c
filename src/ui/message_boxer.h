// The message boxes of the windows, behind an interface so tests can answer them from a script
// instead of a person clicking.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "app/frontend.h"

class QWidget;

namespace hb::ui {

struct MessageRequest {
  MessageKind kind = MessageKind::kInformation;
  QString text;
  QString informativeText;  // the detail's summary, shown under the text
  QString detailedText;     // behind "Show Details..."
  QWidget* parent = nullptr;
};

// The box for a routine's message: a summary such as "3 operations failed." goes under the text
// with its lines behind "Show Details..."; lines without a summary go behind the button alone.
MessageRequest MakeMessageRequest(MessageKind kind, const std::string& text,
                                  const MessageDetail& detail, QWidget* parent);

class MessageBoxer {
 public:
  virtual ~MessageBoxer() = default;
  // Shows the box and waits for the answer. True only when a question was answered Yes.
  virtual bool Show(const MessageRequest& request) = 0;
};

class KeyFilter;

// The real boxes: QMessageBox, titled kMessageTitle. A question takes no key held through its
// opening and no repeated key; the keys are followed from the boxer's making, after the
// application's.
class DialogMessageBoxer : public MessageBoxer {
 public:
  DialogMessageBoxer();
  ~DialogMessageBoxer() override;
  bool Show(const MessageRequest& request) override;

 private:
  std::unique_ptr<KeyFilter> keys_;
};

}  // namespace hb::ui
