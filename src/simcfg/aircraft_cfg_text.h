// The text part of the aircraft.cfg reader: header lines, aircraft sections and their rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simcfg/aircraft_entry.h"

namespace hb {

// With the spaces at both ends removed (tabs stay), the line begins with "[" and its first "]"
// is its last character.
bool IsHeaderLine(std::string_view line);

// One row per aircraft section of `joinedText` (a header line whose lower-cased text holds
// "[fltsim"), top to bottom, with `folder` as Folder. A section runs from the first character
// of its own header line up to the next header line of any kind, CR LF included, or to the end.
std::vector<AircraftEntry> ParseAircraftCfgText(const std::string& folder,
                                                const std::string& joinedText);

}  // namespace hb
