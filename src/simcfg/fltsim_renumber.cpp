// RenumberFltsimText, RenumberFltsimPieces, RenumberFltsimInPlace and RenumberFltsimSections.
#include "simcfg/fltsim_renumber.h"

#include <cstring>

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

// Calls `header(open, end, number)` for each header to renumber, `end` one past its "]".
template <typename Header>
void ForEachFltsimHeader(const std::string& text, Header header) {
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
      return;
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
    header(open, close + 1, number++);
    from = close + 1;
  }
}

std::string HeaderText(unsigned number) {
  return std::string(kOpen) + std::to_string(number) + ']';
}

}  // namespace

void RenumberFltsimPieces(const std::string& text,
                          const std::function<void(std::string_view)>& put) {
  const std::string_view all(text);
  std::size_t copied = 0;
  ForEachFltsimHeader(text, [&](std::size_t open, std::size_t end, unsigned number) {
    put(all.substr(copied, open - copied));
    put(HeaderText(number));
    copied = end;
  });
  put(all.substr(copied));
}

std::string RenumberFltsimText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  RenumberFltsimPieces(text, [&](std::string_view piece) { out.append(piece); });
  return out;
}

void RenumberFltsimInPlace(std::string& text) {
  // A first pass only measures: writing ahead of what is still to be read would lose it.
  bool fits = true;
  std::size_t written = 0;
  std::size_t copied = 0;
  ForEachFltsimHeader(text, [&](std::size_t open, std::size_t end, unsigned number) {
    written += open - copied + HeaderText(number).size();
    fits = fits && written <= end;
    copied = end;
  });
  if (!fits) {
    text = RenumberFltsimText(text);
    return;
  }
  written = 0;
  copied = 0;
  const auto moveDown = [&](std::size_t from, std::size_t count) {
    std::memmove(text.data() + written, text.data() + from, count);
    written += count;
  };
  ForEachFltsimHeader(text, [&](std::size_t open, std::size_t end, unsigned number) {
    moveDown(copied, open - copied);
    const std::string header = HeaderText(number);
    header.copy(text.data() + written, header.size());
    written += header.size();
    copied = end;
  });
  moveDown(copied, text.size() - copied);
  text.resize(written);
}

void RenumberFltsimSections(FileSystem& fs, const std::string& path, const std::string& text) {
  fs.WriteFileAtomic(path, RenumberFltsimText(text));
}

}  // namespace hb
