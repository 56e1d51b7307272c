// CutSection: one variant's section taken out of the text of its aircraft.cfg, before the
// sections that remain are renumbered (fltsim_renumber.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

// Where the `occurrence`-th copy (0-based) of `section` begins in `text`; npos when the text
// holds fewer copies or `section` is empty.
std::size_t SectionAt(const std::string& text, std::string_view section, std::size_t occurrence);

// The text of an aircraft.cfg with the `occurrence`-th copy (0-based) of `section` cut out, or
// false when the text holds fewer copies or `section` is empty.
bool CutSection(const std::string& text, std::string_view section, std::size_t occurrence,
                std::string& cut);

// The same cut made in `text`'s own buffer, which a text as large as the file spares a copy;
// false, and `text` as it was, when there is nothing to cut.
bool CutSectionInPlace(std::string& text, std::string_view section, std::size_t occurrence);

}  // namespace hb
