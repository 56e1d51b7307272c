// PassesListFilter: which entries each ListFilter lets into a listing, one rule for both
// backends.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace hb {

// Whether the entry `name` with `attributes` (Attribute bits) belongs in a listing with
// `filter`. "." and ".." come with the folders whatever their attributes, as Windows lists them.
bool PassesListFilter(ListFilter filter, std::string_view name, std::uint32_t attributes);

}  // namespace hb
