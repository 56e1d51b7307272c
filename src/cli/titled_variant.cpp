// TitledLine.
#include "cli/titled_variant.h"

#include <ostream>
#include <vector>

namespace hb {

// Collects the rows whose listed title equals the wanted one exactly, then lets the index pick
// among them or explains why it cannot.
std::optional<std::size_t> TitledLine(const Inventory& inventory, const std::string& title,
                                      int index, const char* command, std::ostream& err) {
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < inventory.ListRows().size(); ++i) {
    if (inventory.ListedTitle(i) == title) {
      lines.push_back(i);
    }
  }
  if (lines.empty()) {
    err << "hbroom " << command << ": no variant is titled '" << title << "'\n";
    return std::nullopt;
  }
  if (index == 0 && lines.size() > 1) {
    err << "hbroom " << command << ": " << lines.size() << " variants are titled '" << title
        << "'; choose one with --index 1 to " << lines.size() << "\n";
    return std::nullopt;
  }
  // Index 0 passes, as only a single match is left for it by now.
  if (index > static_cast<int>(lines.size())) {
    err << "hbroom " << command << ": only " << lines.size()
        << (lines.size() == 1 ? " variant is" : " variants are") << " titled '" << title << "'\n";
    return std::nullopt;
  }
  // With matches on rows 4 and 9, index 2 reads element 1 and returns 9.
  return lines[static_cast<std::size_t>(index == 0 ? 0 : index - 1)];
}

}  // namespace hb
