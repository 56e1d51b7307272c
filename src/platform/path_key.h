// PathKey: a path in the form the program compares paths in, and the "same folder" and "below
// that folder" questions asked of it. Every caller asks them here, so the rule lives in one place.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace hb {

// A path with trailing separators dropped; a lone root separator stays.
std::string WithoutTrailingSeparators(std::string_view path);

class PathKey {
 public:
  PathKey() = default;
  // Lower-cased (A to Z), both separators as the platform's one, no trailing separator.
  explicit PathKey(std::string_view path);

  const std::string& text() const { return key_; }
  bool empty() const { return key_.empty(); }

  // True when this path lies strictly below `folder`.
  bool IsBelow(const PathKey& folder) const;
  bool IsSameOrBelow(const PathKey& folder) const { return *this == folder || IsBelow(folder); }
  // The part below `folder`, without its leading separator; empty unless strictly below.
  std::string RelativeTo(const PathKey& folder) const;

  friend bool operator==(const PathKey&, const PathKey&) = default;
  friend auto operator<=>(const PathKey&, const PathKey&) = default;

 private:
  std::string key_;
};

}  // namespace hb
