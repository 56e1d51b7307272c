// Wildcard matching and NTFS listing order.
#include "platform/name_pattern.h"

#include <algorithm>

#include "platform/name_case.h"

namespace hb {

namespace {

// Matches names against wildcards and orders listings, both through the case table of
// CurrentNameCase(). MatchesNamePattern settles the match-everything patterns first, then runs
// MatchFrom on the whole pattern and, for a trailing ".*", once more without it. SortLikeNtfs
// ranks the dot entries before it lets the table compare the rest.
bool MatchFrom(std::string_view name, std::string_view pattern, const NameCase& names) {
  // Iterative matcher that backtracks to the most recent "*" only.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || names.Upper(pattern[p]) == names.Upper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Let the last star take one more byte and retry what follows it. With "*ab" against "aab",
      // the b fails on the second a, so starN goes from 0 to 1 and "ab" matches from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  // The name is used up: stars left over match nothing, and anything else left makes the match
  // fail.
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

int DotRank(std::string_view name) {
  if (name == ".") {
    return 0;
  }
  if (name == "..") {
    return 1;
  }
  return 2;
}

}  // namespace

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  // What every listing of a whole folder asks, for every entry.
  if (pattern == "*" || pattern == "*.*") {
    return true;
  }
  const NameCase& names = CurrentNameCase();
  if (MatchFrom(name, pattern, names)) {
    return true;
  }
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    return MatchFrom(name, pattern.substr(0, pattern.size() - 2), names);
  }
  return false;
}

bool NtfsNameLess(std::string_view a, std::string_view b) {
  return CurrentNameCase().Less(a, b);
}

void SortLikeNtfs(std::vector<DirEntry>& entries) {
  const NameCase& names = CurrentNameCase();
  std::sort(entries.begin(), entries.end(), [&names](const DirEntry& a, const DirEntry& b) {
    const int ra = DotRank(a.name);
    const int rb = DotRank(b.name);
    if (ra != rb) {
      return ra < rb;
    }
    return names.Less(a.name, b.name);
  });
}

}  // namespace hb
