// The variant a command names by its title and, among several of that title, --index N.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "inventory/inventory.h"

namespace hb {

// The list line of the variant titled `title`: the only one when `index` is 0, else the
// index-th of those so titled, from 1, in list order. Nothing, after a line on `err` that says
// why in the name of `command` ("remove"), when there is no such variant or the title needs an
// index it lacks.
std::optional<std::size_t> TitledLine(const Inventory& inventory, const std::string& title,
                                      int index, const char* command, std::ostream& err);

}  // namespace hb
