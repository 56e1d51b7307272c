// The windows as the work routines see them: the six progress operations, the aircraft list,
// the message boxes by kind and the yield. QtFrontend draws them, ConsoleFrontend prints them,
// RecordingFrontend (tests) keeps a transcript.
#pragma once

#include <string>

#include "app/message_detail.h"

namespace hb {

enum class MessageKind {
  kQuestion,     // Yes and No, no icon
  kInformation,  // OK, information icon
  kExclamation,  // OK, exclamation icon
  kCritical,     // OK, critical (stop) icon
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  virtual void ShowProgress() = 0;
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void StepProgress() = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetCurrentItem(const std::string& text) = 0;
  virtual void CloseProgress() = 0;

  virtual void ClearList() = 0;
  virtual void AppendTitle(const std::string& title) = 0;

  // Shows a message box, the detail's summary under the text and its lines behind a
  // "Show Details..." button. Returns true only when a question was answered Yes.
  virtual bool ShowMessage(MessageKind kind, const std::string& text,
                           const MessageDetail& detail) = 0;

  // Lets pending window events (repaints, clicks) be processed.
  virtual void Yield() = 0;

  bool Ask(const std::string& text, const MessageDetail& detail = {}) {
    return ShowMessage(MessageKind::kQuestion, text, detail);
  }
  void Inform(const std::string& text, const MessageDetail& detail = {}) {
    ShowMessage(MessageKind::kInformation, text, detail);
  }
  void Warn(const std::string& text, const MessageDetail& detail = {}) {
    ShowMessage(MessageKind::kExclamation, text, detail);
  }
  void ReportError(const std::string& text, const MessageDetail& detail = {}) {
    ShowMessage(MessageKind::kCritical, text, detail);
  }
};

}  // namespace hb
