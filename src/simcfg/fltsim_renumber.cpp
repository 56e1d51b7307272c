// RenumberFltsimText and RenumberFltsimSections.
#include "simcfg/fltsim_renumber.h"

#include "platform/byte_text.h"

namespace hb {

namespace {

constexpr std::string_view kOpen = "[fltsim.";

// The next "[fltsim." from `from` on, letter case ignored, without a lower-cased copy of a text
// that may be as large as the file.
std::size_t FindOpen(const std::string& text, std::size_t from) {
  for (std::size_t at = text.find('[', from); at != std::string::npos;
       at = text.find('[', at + 1)) {
    if (EqualsNoCase(std::string_view(text).substr(at, kOpen.size()), kOpen)) {
      return at;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string RenumberFltsimText(const std::string& text) {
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
    const std::size_t open = FindOpen(text, from);
    if (open == std::string::npos) {
      break;
    }
    if (!searched || lineEnd < open) {
      lineEnd = text.find('\r', open);
      if (lineEnd == std::string::npos) {
        lineEnd = text.size();
      }
    }
    if (!searched || (close != std::string::npos && close < open + kOpen.size())) {
      close = text.find(']', open + kOpen.size());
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
