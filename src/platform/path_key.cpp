// PathKey and WithoutTrailingSeparators.
#include "platform/path_key.h"

#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

namespace {

// Normalizes path text once, when a PathKey is built, so that equality, order and the below tests
// are plain byte comparisons.
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string WithoutTrailingSeparators(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && IsSeparator(out.back())) {
    out.pop_back();
  }
  return out;
}

PathKey::PathKey(std::string_view path) : key_(ToLower(path)) {
  for (char& c : key_) {
    if (IsSeparator(c)) {
      c = kSep;
    }
  }
  key_ = WithoutTrailingSeparators(key_);
}

bool PathKey::IsBelow(const PathKey& folder) const {
  const std::string& base = folder.key_;
  // The byte after the base must be a separator: with base "/a", "/a/b" has one at index 2, while
  // "/ab" has a b there and is no child.
  return !base.empty() && key_.size() > base.size() + 1 &&
         key_.compare(0, base.size(), base) == 0 && key_[base.size()] == kSep;
}

std::string PathKey::RelativeTo(const PathKey& folder) const {
  return IsBelow(folder) ? key_.substr(folder.key_.size() + 1) : std::string();
}

}  // namespace hb
