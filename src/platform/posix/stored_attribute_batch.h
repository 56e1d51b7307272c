// AskStoredAttributes: the stored DOS attributes of many entries of one open folder, asked on a
// few threads when the folder is large, since one query per entry sets the pace of a listing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hb {

// GetDosAttribAt's answer for one entry: the size read, or -1 with the errno it left.
struct StoredAnswer {
  ssize_t size = -1;
  int error = 0;
  std::optional<std::uint32_t> stored;
  bool understood = false;  // StoredValueOf's verdict: false is an error to throw
};

// In `answers`, one answer per name of `names`, in their order, each as GetDosAttribAt (in the
// open folder `folderFd`, on disk at `folder`) and StoredValueOf give it.
void AskStoredAttributes(int folderFd, const std::string& folder,
                         const std::vector<const char*>& names, std::vector<StoredAnswer>& answers);

}  // namespace hb
