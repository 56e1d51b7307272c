// PartEntryName.
#include "inventory/part_kind.h"

namespace hb {

// Joins a value to its part's extension or name; an empty value leaves a folder part's bare name,
// without the dot.
std::string PartEntryName(const PartRow& part, std::string_view value) {
  std::string name;
  if (part.shape == PartShape::kFile) {
    name.append(value);
    name.append(part.extension);
  } else {
    name.append(part.name);
    if (!value.empty()) {
      name += '.';
      name.append(value);
    }
  }
  return name;
}

}  // namespace hb
