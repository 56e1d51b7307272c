// The test every name taken from a configuration file or a gauge list passes before the
// removal or the sweep builds a path from it and copies or deletes there.
#pragma once

#include <string>
#include <string_view>

namespace hb {

// Why `name` cannot stand for one entry inside its folder: it holds "\" or "/", "..", a colon
// or a control character. Empty when the name is safe.
std::string UnsafeNameReason(std::string_view name);

}  // namespace hb
