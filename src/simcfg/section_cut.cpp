// CutSection.
#include "simcfg/section_cut.h"

namespace hb {

bool CutSection(const std::string& text, std::string_view section, std::size_t occurrence,
                std::string& cut) {
  if (section.empty()) {
    return false;
  }
  std::size_t at = text.find(section);
  for (std::size_t k = 0; k < occurrence && at != std::string::npos; ++k) {
    at = text.find(section, at + section.size());
  }
  if (at == std::string::npos) {
    return false;
  }
  // Built in one buffer of its final size: the text may be as large as the file.
  cut.clear();
  cut.reserve(text.size() - section.size());
  cut.append(text, 0, at);
  cut.append(text, at + section.size(), std::string::npos);
  return true;
}

}  // namespace hb
