// GaugeCandidateBase and GaugeUseIndex.
#include "inventory/gauge_use_index.h"

#include <algorithm>

#include "platform/byte_text.h"

namespace hb {

// Tells gauge files by their extension and answers whether a gauge list names one, by prefix
// search over reversed text. Add collects the lists, Seal sorts the keys, and Names searches them
// by halving, which is right only on sorted keys. A name of four characters such as ".gau" passes
// the extension test and gives an empty base.
bool GaugeCandidateBase(const std::string& fileName, std::string& base) {
  if (fileName.size() < 4) {
    return false;
  }
  const std::string extension = ToLower(fileName.substr(fileName.size() - 4));
  if (extension != ".gau" && extension != ".zip" && extension != ".cab") {
    return false;
  }
  base = fileName.substr(0, fileName.size() - 4);
  return true;
}

void GaugeUseIndex::Add(std::string_view gaugeList) {
  std::size_t start = 0;
  while (start <= gaugeList.size()) {
    std::size_t end = gaugeList.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      end = gaugeList.size();
    }
    const std::string_view line = gaugeList.substr(start, end - start);
    // A line without either delimiter can match no probe, so it is left out of the text.
    if (line.find_first_of("!,") != std::string_view::npos) {
      const std::size_t base = reversed_.size();
      for (std::size_t i = line.size(); i > 0; --i) {
        reversed_ += LowerByte(line[i - 1]);
      }
      reversed_ += '\n';
      // For "ab!c," the reversed line is ",c!ba": the "!" at 2 gives offset 3 and length 2, "ba";
      // the "," at 4 gives offset 1 and length 4, "c!ba".
      for (std::size_t p = 0; p < line.size(); ++p) {
        if (line[p] == '!' || line[p] == ',') {
          // The p characters before the delimiter sit, reversed, at the end of the reversed line.
          keys_.push_back({base + line.size() - p, p});
        }
      }
    }
    start = end + 1;
  }
}

// Entries hold offsets and not views because reversed_ may move in memory while Add makes it grow.
void GaugeUseIndex::Seal() {
  const std::string_view all(reversed_);
  std::sort(keys_.begin(), keys_.end(), [all](const Entry& a, const Entry& b) {
    return all.substr(a.offset, a.length) < all.substr(b.offset, b.length);
  });
}

bool GaugeUseIndex::Names(std::string_view baseName) const {
  if (baseName.find_first_of("\r\n") != std::string_view::npos) {
    return false;
  }
  std::string probe;
  probe.reserve(baseName.size());
  for (std::size_t i = baseName.size(); i > 0; --i) {
    probe += LowerByte(baseName[i - 1]);
  }
  const std::string_view all(reversed_);
  // Keys that begin with the probe sort together from the first key not less than it, so one look
  // is enough: among "ba" and "c!ba", the probe "c" lands on "c!ba" and matches.
  auto it = std::lower_bound(
      keys_.begin(), keys_.end(), std::string_view(probe),
      [all](const Entry& e, std::string_view p) { return all.substr(e.offset, e.length) < p; });
  return it != keys_.end() && all.substr(it->offset, it->length).starts_with(probe);
}

}  // namespace hb
