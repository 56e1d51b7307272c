// NewScratchFolder and ScratchFolder: the folder a benchmark writes its hangars into.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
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

// The folder `name` below `given`, made; a new one in /tmp when `given` is empty. Empty, with the
// reason on stderr, when it cannot be made.
inline std::string ScratchFolder(const std::string& given, const std::string& name) {
  if (given.empty()) {
    return NewScratchFolder("/tmp", name);
  }
  const std::string folder = given + "/" + name;
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace bench
