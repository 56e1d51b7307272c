// ConsoleFrontend.
#include "cli/console_frontend.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace hb {

ConsoleFrontend::ConsoleFrontend(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err) {}

void ConsoleFrontend::FixAnswer(const std::string& textPrefix, bool yes) {
  fixedAnswers_.emplace_back(textPrefix, yes);
}

bool ConsoleFrontend::ShowMessage(MessageKind kind, const std::string& text,
                                  const MessageDetail& detail) {
  if (kind != MessageKind::kQuestion) {
    std::ostream& report = kind == MessageKind::kInformation && !quiet_ ? out_ : err_;
    report << text << "\n" << DetailText(detail);
    if (kind == MessageKind::kInformation) {
      informed_.emplace_back(text, detail);
    }
    return false;
  }
  const bool yes = Answer(text, detail);
  if (!yes) {
    answeredNo_.push_back(text);
  }
  return yes;
}

const MessageDetail* ConsoleFrontend::Informed(const std::string& text) const {
  for (auto it = informed_.rbegin(); it != informed_.rend(); ++it) {
    if (it->first == text) {
      return &it->second;
    }
  }
  return nullptr;
}

bool ConsoleFrontend::Answer(const std::string& question, const MessageDetail& detail) {
  for (const auto& [prefix, yes] : fixedAnswers_) {
    if (question.compare(0, prefix.size(), prefix) == 0) {
      return yes;
    }
  }
  err_ << DetailText(detail) << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(in_, answer)) {
    err_ << "\n";
    return false;
  }
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

bool ConsoleFrontend::AnsweredNo(const std::string& question) const {
  return std::find(answeredNo_.begin(), answeredNo_.end(), question) != answeredNo_.end();
}

}  // namespace hb
