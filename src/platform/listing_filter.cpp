// PassesListFilter.
#include "platform/listing_filter.h"

namespace hb {

// Reduces the attributes to three flags and applies the filter's own test to them. An ordinary
// hidden file (0x2) fails kPlain and kWalk but passes kWithHidden and kEverything; with the system
// bit added (0x6) only kEverything takes it.
bool PassesListFilter(ListFilter filter, std::string_view name, std::uint32_t attributes) {
  const bool isFolder = (attributes & kAttrDirectory) != 0;
  const bool hidden = (attributes & kAttrHidden) != 0;
  const bool system = (attributes & kAttrSystem) != 0;
  switch (filter) {
    case ListFilter::kPlain:
      return !isFolder && !hidden && !system;
    case ListFilter::kWithHidden:
      return !isFolder && !system;
    case ListFilter::kWithFolders:
    case ListFilter::kWalk:
      return name == "." || name == ".." || (!hidden && !system);
    case ListFilter::kEverything:
      return name != "." && name != "..";
  }
  return false;
}

}  // namespace hb
