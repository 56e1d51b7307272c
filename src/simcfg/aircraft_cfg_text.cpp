// AircraftSections. Sections are cut at the positions of their own header lines, never by
// searching for a header's text, so a repeated header or one quoted in a comment cannot make a
// section swallow another variant's lines.
#include "simcfg/aircraft_cfg_text.h"

#include "platform/byte_text.h"

namespace hb {

bool IsHeaderLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return false;
  }
  const std::size_t last = line.find_last_not_of(' ');
  return line[first] == '[' && line.find(']', first) == last;
}

namespace {

bool IsAircraftHeader(std::string_view line) {
  // ToLower(line) holds "[fltsim", asked without making the lower-cased line.
  constexpr std::string_view kOpening = "[fltsim";
  for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    if (line.size() - at >= kOpening.size() &&
        EqualsNoCase(line.substr(at, kOpening.size()), kOpening)) {
      return true;
    }
  }
  return false;
}

struct HeaderLine {
  std::size_t start;
  bool aircraft;
};

// The lines of a joined text are exactly the pieces between its CR LF pairs: a line holds no
// CR, so every CR LF in the text separates two lines.
std::vector<HeaderLine> FindHeaderLines(std::string_view text) {
  std::vector<HeaderLine> headers;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view line = text.substr(start, end - start);
    if (IsHeaderLine(line)) {
      headers.push_back({start, IsAircraftHeader(line)});
    }
    if (end == text.size()) {
      break;
    }
    start = end + 2;
  }
  return headers;
}

}  // namespace

std::vector<std::string_view> AircraftSections(std::string_view joinedText) {
  std::vector<std::string_view> sections;
  const std::vector<HeaderLine> headers = FindHeaderLines(joinedText);
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (!headers[i].aircraft) {
      continue;
    }
    const std::size_t start = headers[i].start;
    const std::size_t end = i + 1 < headers.size() ? headers[i + 1].start : joinedText.size();
    sections.push_back(joinedText.substr(start, end - start));
  }
  return sections;
}

}  // namespace hb
