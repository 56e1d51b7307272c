// The text part of the aircraft.cfg reader: header lines and the aircraft sections they open.
#pragma once

#include <string_view>
#include <vector>

namespace hb {

// With the spaces at both ends removed (tabs stay), the line begins with "[" and its first "]"
// is its last character.
bool IsHeaderLine(std::string_view line);

// The aircraft sections of `joinedText` (each opened by a header line whose lower-cased text
// holds "[fltsim"), top to bottom, as views into it. A section runs from the first character of
// its own header line up to the next header line of any kind, CR LF included, or to the end.
std::vector<std::string_view> AircraftSections(std::string_view joinedText);

}  // namespace hb
