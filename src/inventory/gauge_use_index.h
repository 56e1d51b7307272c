// GaugeCandidateBase, which files are gauges; and GaugeUseIndex, which answers "does some gauge
// list contain this base name followed by "!" or ","? (letter case ignored)" without searching
// every list for every gauge file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// A probe base + "!" or base + "," is found in a list exactly when, at some "!" or "," of the
// list, the text before it within its line ends with base. So the index keeps, for every such
// delimiter, the reversed text before it, sorted: a query is a prefix search for the reversed
// base name. Memory is one reversed copy of the lists plus one entry per delimiter.
// The base name of a gauge file (a name ending in .gau, .zip or .cab in any letter case), or
// false when the name is no gauge file.
bool GaugeCandidateBase(const std::string& fileName, std::string& base);

class GaugeUseIndex {
 public:
  void Add(std::string_view gaugeList);
  // Call once after the last Add and before the first query.
  void Seal();
  // Base names holding a CR or LF are never found: a probe cannot span lines of the index.
  bool Names(std::string_view baseName) const;

 private:
  std::string reversed_;  // each line reversed and lower-cased, then "\n"
  struct Entry {
    std::size_t offset;
    std::size_t length;
  };
  std::vector<Entry> keys_;
};

}  // namespace hb
