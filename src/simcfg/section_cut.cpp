// SectionAt, CutSection and CutSectionInPlace.
#include "simcfg/section_cut.h"

namespace hb {

std::size_t SectionAt(const std::string& text, std::string_view section, std::size_t occurrence) {
  if (section.empty()) {
    return std::string::npos;
  }
  std::size_t at = text.find(section);
  for (std::size_t k = 0; k < occurrence && at != std::string::npos; ++k) {
    at = text.find(section, at + section.size());
  }
  return at;
}

bool CutSection(const std::string& text, std::string_view section, std::size_t occurrence,
                std::string& cut) {
  const std::size_t at = SectionAt(text, section, occurrence);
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

bool CutSectionInPlace(std::string& text, std::string_view section, std::size_t occurrence) {
  const std::size_t at = SectionAt(text, section, occurrence);
  if (at == std::string::npos) {
    return false;
  }
  text.erase(at, section.size());
  return true;
}

}  // namespace hb
