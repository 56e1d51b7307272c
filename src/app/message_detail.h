// MessageDetail: what a message box shows besides its text, and the one text the console and the
// test transcript make of it.
#pragma once

#include <string>
#include <vector>

namespace hb {

struct MessageDetail {
  std::string summary;             // under the text, such as "3 operations failed."
  std::vector<std::string> lines;  // behind "Show Details..."

  bool empty() const { return summary.empty() && lines.empty(); }
};

// The lines of `text`; a line end closing the text starts no further line.
MessageDetail DetailLines(const std::string& text);

// The summary and the lines, each ended by a line end; the empty text for an empty detail.
std::string DetailText(const MessageDetail& detail);

}  // namespace hb
