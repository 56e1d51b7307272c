// SkipLog: the record of what an ignoring stretch of work skipped.
#include "app/skipped_operation.h"

namespace hb {

void SkipLog::Note(const FileSystemError& error) {
  entries_.push_back({error.operation(), error.path(), error.reason()});
}

std::string SkipLog::CountLine() const {
  if (entries_.empty()) {
    return {};
  }
  const std::size_t n = entries_.size();
  return std::to_string(n) + (n == 1 ? " operation failed." : " operations failed.");
}

std::string SkipLog::Detail() const {
  std::string out;
  for (const SkippedOperation& e : entries_) {
    out += e.operation + " " + e.path + ": " + e.reason + "\n";
  }
  return out;
}

}  // namespace hb
