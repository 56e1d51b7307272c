// ExtractGaugeNames: the gauge list of a panel text.
#pragma once

#include <string>
#include <string_view>

namespace hb {

inline constexpr std::string_view kGaugeListEnd = "-end of list-";

// One element per gauge line (gauge00= to gauge09=, gauge10= to gauge100=, letter case
// ignored, anywhere in a line): the value up to and including its first "!", else its first
// ",". Elements are ordered by key number, then by position; joined by CR LF and closed by
// CR LF and "-end of list-". The empty text when there is no element. Never fails.
std::string ExtractGaugeNames(std::string_view text);

}  // namespace hb
