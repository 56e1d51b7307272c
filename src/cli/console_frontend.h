// ConsoleFrontend: the windows as a terminal sees them. Progress is not shown; questions are asked
// on the terminal unless an answer is fixed in advance. Information goes to the output stream,
// warnings, error messages and questions to the error stream.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/frontend.h"

namespace hb {

class ConsoleFrontend : public Frontend {
 public:
  ConsoleFrontend(std::istream& in, std::ostream& out, std::ostream& err);

  void ShowProgress() override {}
  void SetProgressRange(int, int) override {}
  void StepProgress() override {}
  void SetStatus(const std::string&) override {}
  void SetCurrentItem(const std::string&) override {}
  void CloseProgress() override {}

  void ClearList() override { list_.clear(); }
  void AppendTitle(const std::string& title) override { list_.push_back(title); }

  bool ShowMessage(MessageKind kind, const std::string& text, const MessageDetail& detail) override;
  void Yield() override {}

  // Fixes the answer to every question whose text starts with `textPrefix` (the empty prefix
  // matches every question).
  void FixAnswer(const std::string& textPrefix, bool yes);
  // The same, saying `note` on the error stream when it answers.
  void FixAnswer(const std::string& textPrefix, bool yes, const std::string& note);
  // Information whose text starts with `textPrefix` is not printed: the command says it its own
  // way.
  void Mute(const std::string& textPrefix) { muted_.push_back(textPrefix); }
  // Information of this very text goes to the error stream.
  void ToErrors(const std::string& text) { toErrors_.push_back(text); }
  // Information goes to the error stream too when quiet is set.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // Whether a question with this text was answered No, on the terminal or in advance.
  bool AnsweredNo(const std::string& question) const;
  const std::vector<std::string>& list() const { return list_; }
  // The detail of the last information message with this text, or null when none was shown.
  const MessageDetail* Informed(const std::string& text) const;

 private:
  bool Answer(const std::string& question, const MessageDetail& detail);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<std::string> list_;
  struct FixedAnswer {
    std::string textPrefix;
    bool yes = false;
    std::string note;
  };
  std::vector<FixedAnswer> fixedAnswers_;
  std::vector<std::string> answeredNo_;
  std::vector<std::pair<std::string, MessageDetail>> informed_;
  bool quiet_ = false;
  std::vector<std::string> muted_;
  std::vector<std::string> toErrors_;
};

}  // namespace hb
