// Wildcard matching and NTFS listing order.
#include "platform/name_pattern.h"

#include <algorithm>

#include "platform/byte_text.h"

namespace hb {

namespace {

bool MatchFrom(std::string_view name, std::string_view pattern) {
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
               (pattern[p] == '?' || LowerByte(pattern[p]) == LowerByte(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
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
  if (MatchFrom(name, pattern)) {
    return true;
  }
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    return MatchFrom(name, pattern.substr(0, pattern.size() - 2));
  }
  return false;
}

bool NtfsNameLess(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ua = static_cast<unsigned char>(UpperByte(a[i]));
    const auto ub = static_cast<unsigned char>(UpperByte(b[i]));
    if (ua != ub) {
      return ua < ub;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  for (std::size_t i = 0; i < common; ++i) {
    const auto ra = static_cast<unsigned char>(a[i]);
    const auto rb = static_cast<unsigned char>(b[i]);
    if (ra != rb) {
      return ra < rb;
    }
  }
  return false;
}

void SortLikeNtfs(std::vector<DirEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    const int ra = DotRank(a.name);
    const int rb = DotRank(b.name);
    if (ra != rb) {
      return ra < rb;
    }
    return NtfsNameLess(a.name, b.name);
  });
}

}  // namespace hb
