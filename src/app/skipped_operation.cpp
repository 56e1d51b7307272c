// SkipLog: the record of what an ignoring stretch of work skipped.
#include "app/skipped_operation.h"

namespace hb {

void SkipLog::Note(const FileSystemError& error) {
  entries_.push_back({error.operation(), error.path(), error.reason()});
}

MessageDetail SkipLog::Detail() const {
  MessageDetail detail;
  if (entries_.empty()) {
    return detail;
  }
  const std::size_t n = entries_.size();
  detail.summary = std::to_string(n) + (n == 1 ? " operation failed." : " operations failed.");
  for (const SkippedOperation& e : entries_) {
    detail.lines.push_back(e.operation + " " + e.path + ": " + e.reason);
  }
  return detail;
}

}  // namespace hb
