// ConsoleFrontend.
#include "cli/console_frontend.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace hb {

ConsoleFrontend::ConsoleFrontend(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err) {}

void ConsoleFrontend::FixAnswer(const std::string& textPrefix, bool yes) {
  FixAnswer(textPrefix, yes, {});
}

// Answer takes the first entry that matches, so a narrow prefix has to be fixed before a broader
// one, above all before the empty one.
void ConsoleFrontend::FixAnswer(const std::string& textPrefix, bool yes, const std::string& note) {
  fixedAnswers_.push_back({textPrefix, yes, note});
}

bool ConsoleFrontend::ShowMessage(MessageKind kind, const std::string& text,
                                  const MessageDetail& detail) {
  if (kind != MessageKind::kQuestion) {
    const bool toErrors = std::find(toErrors_.begin(), toErrors_.end(), text) != toErrors_.end();
    // Warnings and errors go to err_ whatever the settings, and muting touches information only.
    std::ostream& report = kind == MessageKind::kInformation && !quiet_ && !toErrors ? out_ : err_;
    const bool muted = kind == MessageKind::kInformation &&
                       std::any_of(muted_.begin(), muted_.end(), [&](const std::string& prefix) {
                         return text.compare(0, prefix.size(), prefix) == 0;
                       });
    if (!muted) {
      report << text << "\n" << DetailText(detail);
    }
    // Muted information is kept as well, so Informed still finds its detail.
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
  // Searched from the newest back, so a repeated text gives its last detail. The pointer goes into
  // informed_, whose elements may move at the next information message, so it must be used before
  // then.
  for (auto it = informed_.rbegin(); it != informed_.rend(); ++it) {
    if (it->first == text) {
      return &it->second;
    }
  }
  return nullptr;
}

bool ConsoleFrontend::Answer(const std::string& question, const MessageDetail& detail) {
  for (const FixedAnswer& fixed : fixedAnswers_) {
    if (question.compare(0, fixed.textPrefix.size(), fixed.textPrefix) == 0) {
      if (!fixed.note.empty()) {
        err_ << fixed.note << "\n";
      }
      return fixed.yes;
    }
  }
  err_ << DetailText(detail) << question << " [y/N] " << std::flush;
  std::string answer;
  // End of input counts as No; the line end closes the prompt's line.
  if (!std::getline(in_, answer)) {
    err_ << "\n";
    return false;
  }
  // Just these four exact texts mean Yes; "YES", "y " and an empty line are No.
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

bool ConsoleFrontend::AnsweredNo(const std::string& question) const {
  return std::find(answeredNo_.begin(), answeredNo_.end(), question) != answeredNo_.end();
}

}  // namespace hb
