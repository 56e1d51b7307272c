// NamesOf: the names of a listing, in its order, for comparing listings in tests.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hb::test {

inline std::vector<std::string> NamesOf(const std::vector<DirEntry>& entries) {
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) {
    names.push_back(entry.name);
  }
  return names;
}

}  // namespace hb::test
