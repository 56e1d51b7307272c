// MakeTempName, IsTempName and RemoveStaleTempFiles.
#include "platform/temp_name.h"

#include <cstdio>

#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

namespace {

// Makes, recognises and clears away temporary file names. IsTempName checks the format
// MakeTempName prints, and RemoveStaleTempFiles deletes only entries that pass it. This helper
// accepts one to eight digits, the range of a 32-bit value under %x, and needs lower case, which
// IsTempName provides.
bool IsHexRun(std::string_view text) {
  if (text.empty() || text.size() > 8) {
    return false;
  }
  for (char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!hex) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string MakeTempName(unsigned process, unsigned counter, unsigned random) {
  char name[64];
  std::snprintf(name, sizeof name, ".hb-%x-%x-%x.tmp", process, counter, random);
  return name;
}

bool IsTempName(std::string_view name) {
  const std::string lower = ToLower(name);
  constexpr std::string_view kPrefix = ".hb-";
  constexpr std::string_view kSuffix = ".tmp";
  // A longer name than both ends together keeps the length subtraction below from wrapping.
  if (lower.size() <= kPrefix.size() + kSuffix.size() || lower.compare(0, 4, kPrefix) != 0 ||
      lower.compare(lower.size() - 4, 4, kSuffix) != 0) {
    return false;
  }
  std::string_view middle(lower);
  middle = middle.substr(kPrefix.size(), middle.size() - kPrefix.size() - kSuffix.size());
  int parts = 0;
  while (true) {
    const std::size_t dash = middle.find('-');
    // Without a dash, substr takes the rest, so the last part is checked too: ".hb-1a-0-ff.tmp"
    // yields 1a, 0 and ff, three parts.
    if (!IsHexRun(middle.substr(0, dash))) {
      return false;
    }
    ++parts;
    if (dash == std::string_view::npos) {
      return parts == 3;
    }
    middle.remove_prefix(dash + 1);
  }
}

std::vector<std::string> RemoveStaleTempFiles(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> removed;
  for (const DirEntry& entry : fs.List(folder, "*.tmp", ListFilter::kWithHidden)) {
    // The pattern also matches other programs' files, so the full name decides.
    if (entry.isLink || !IsTempName(entry.name)) {
      continue;
    }
    const std::string path = JoinPath(folder, entry.name);
    fs.SetAttributesNormal(path);
    fs.DeleteFile(path);
    removed.push_back(path);
  }
  return removed;
}

}  // namespace hb
