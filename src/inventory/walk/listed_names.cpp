// ListedNames.
#include "inventory/walk/listed_names.h"

#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

namespace {

// Folders with fewer entries than this are not recorded, so Spelled leaves the names in them as
// written.
constexpr std::size_t kLargeFolder = 64;

}  // namespace

void ListedNames::Record(const std::string& folder, const std::vector<DirEntry>& entries) {
  if (entries.size() < kLargeFolder) {
    return;
  }
  // The map is copied before writing when another ListedNames shares it, since that one may be in
  // use on another thread.
  if (!names_ || names_.use_count() > 1) {
    names_ = std::make_shared<Names>(names_ ? *names_ : Names());
  }
  const std::string lowerFolder = ToLower(folder) + kSep;
  for (const DirEntry& entry : entries) {
    if (!(entry.attributes & kAttrDirectory) || entry.name == "." || entry.name == "..") {
      continue;
    }
    const auto [it, added] = names_->emplace(lowerFolder + ToLower(entry.name), entry.name);
    // A key met again loses its name, and Spelled then keeps that component as written.
    if (!added) {
      it->second.clear();
    }
  }
}

std::string ListedNames::Spelled(const std::string& path) const {
  if (!names_ || names_->empty()) {
    return path;
  }
  std::string out;
  std::string lower;
  out.reserve(path.size());
  lower.reserve(path.size());
  std::size_t start = 0;
  // A path that ends in a separator takes one more turn with an empty component, which keeps that
  // separator.
  while (start <= path.size()) {
    std::size_t end = path.find(kSep, start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string_view component = std::string_view(path).substr(start, end - start);
    if (start > 0) {
      out += kSep;
      lower += kSep;
    }
    lower += ToLower(component);
    // Every key holds a folder and a separator, so the first component can match none and is not
    // looked up.
    const auto it = start > 0 ? names_->find(lower) : names_->end();
    if (it != names_->end() && !it->second.empty()) {
      out += it->second;
    } else {
      out.append(component);
    }
    if (end == path.size()) {
      break;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace hb
