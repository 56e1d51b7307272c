// NewScratchFolder: the folder a benchmark writes its hangars into when it is given none.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A new folder `name`-XXXXXX in `parent`; empty, with the reason on stderr, when it cannot be
// made.
inline std::string NewScratchFolder(const std::string& parent, const std::string& name) {
  std::string pattern = parent + "/" + name + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    return "";
  }
  return buffer.data();
}

}  // namespace bench
