// CutSection.
#include "simcfg/section_cut.h"

namespace hb {

bool CutSection(const std::string& text, const std::string& section, std::size_t occurrence,
                std::string& cut) {
  // An empty section would be found at once, and the cut would report success with nothing
  // removed.
  if (section.empty()) {
    return false;
  }
  std::size_t at = text.find(section);
  for (std::size_t k = 0; k < occurrence && at != std::string::npos; ++k) {
    // The search resumes after the whole copy, so overlapping matches are not counted.
    at = text.find(section, at + section.size());
  }
  if (at == std::string::npos) {
    return false;
  }
  cut = text.substr(0, at) + text.substr(at + section.size());
  return true;
}

}  // namespace hb
