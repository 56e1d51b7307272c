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
  std::vector<std::pair<std::string, bool>> fixedAnswers_;
  std::vector<std::string> answeredNo_;
  std::vector<std::pair<std::string, MessageDetail>> informed_;
  bool quiet_ = false;
};

}  // namespace hb
