// ConsoleFrontend.
#include "cli/console_frontend.h"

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
  std::ostream& report = quiet_ ? err_ : out_;
  if (kind != MessageKind::kQuestion) {
    report << text << "\n" << DetailText(detail);
    return false;
  }
  for (const auto& [prefix, yes] : fixedAnswers_) {
    if (text.compare(0, prefix.size(), prefix) == 0) {
      return yes;
    }
  }
  err_ << DetailText(detail) << text << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(in_, answer)) {
    err_ << "\n";
    return false;
  }
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

}  // namespace hb
