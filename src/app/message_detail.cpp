// DetailLines and DetailText.
#include "app/message_detail.h"

namespace hb {

// Cuts text at each LF and joins a detail back into one text; a CR stays in its line.
MessageDetail DetailLines(const std::string& text) {
  MessageDetail detail;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    detail.lines.push_back(text.substr(start, end - start));
    // For "a\n\nb" start runs 0, 2, 3, 5, so the blank line is kept as an empty entry.
    start = end + 1;
  }
  return detail;
}

std::string DetailText(const MessageDetail& detail) {
  std::string out;
  if (!detail.summary.empty()) {
    out += detail.summary + "\n";
  }
  for (const std::string& line : detail.lines) {
    out += line + "\n";
  }
  return out;
}

}  // namespace hb
