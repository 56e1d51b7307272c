// A file operation that failed inside a stretch of work that goes on past failures.
#pragma once

#include <string>
#include <vector>

#include "app/message_detail.h"

namespace hb {

class FileSystemError;

struct SkippedOperation {
  std::string operation;
  std::string path;
  std::string reason;
};

// Collects the operations an ignoring stretch had to skip, so the closing message can say so.
class SkipLog {
 public:
  // Runs `op`; a FileSystemError is noted and swallowed. Returns whether `op` succeeded.
  template <typename Op>
  bool Attempt(Op&& op);

  void Note(const FileSystemError& error);
  const std::vector<SkippedOperation>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // "N operations failed." over one line per entry; empty when nothing was skipped.
  MessageDetail Detail() const;

 private:
  std::vector<SkippedOperation> entries_;
};

}  // namespace hb

#include "platform/file_system_error.h"

namespace hb {

template <typename Op>
bool SkipLog::Attempt(Op&& op) {
  try {
    op();
    return true;
  } catch (const FileSystemError& error) {
    Note(error);
    return false;
  }
}

}  // namespace hb
