// RenumberFltsimText and RenumberFltsimSections.
#include "simcfg/fltsim_renumber.h"

#include "platform/byte_text.h"

namespace hb {

std::string RenumberFltsimText(const std::string& text) {
  static constexpr std::string_view kOpen = "[fltsim.";
  const std::string lower = ToLower(text);
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t from = 0;
  unsigned number = 0;
  // The line end and the "]" found for one "[fltsim." often serve the next ones on the same
  // line too; searching afresh for each would make a long line cost quadratic time.
  std::size_t lineEnd = 0;
  std::size_t close = 0;
  bool searched = false;
  while (true) {
    const std::size_t open = lower.find(kOpen, from);
    if (open == std::string::npos) {
      break;
    }
    if (!searched || lineEnd < open) {
      lineEnd = lower.find('\r', open);
      if (lineEnd == std::string::npos) {
        lineEnd = lower.size();
      }
    }
    if (!searched || (close != std::string::npos && close < open + kOpen.size())) {
      close = lower.find(']', open + kOpen.size());
    }
    searched = true;
    if (close == std::string::npos || close > lineEnd) {
      // No "]" on this line: leave it as written rather than swallow the lines below.
      from = open + kOpen.size();
      continue;
    }
    out.append(text, copied, open - copied);
    out += "[fltsim.";
    out += std::to_string(number++);
    out += ']';
    copied = close + 1;
    from = close + 1;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

void RenumberFltsimSections(FileSystem& fs, const std::string& path, const std::string& text) {
  fs.WriteFileAtomic(path, RenumberFltsimText(text));
}

}  // namespace hb
