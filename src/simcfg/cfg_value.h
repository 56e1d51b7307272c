// GetCfgValue: the key lookup in a configuration text.
#pragma once

#include <string>
#include <string_view>

namespace hb {

// The value after the first occurrence anywhere in `text` (letter case ignored) of `key`
// followed by "=", up to the end of that line. Spaces or tabs may stand between the key and its
// "="; the value then comes back without the blanks around it. Empty when the key is absent.
std::string GetCfgValue(std::string_view text, std::string_view key);
// The same with `text` already lower-cased, for callers that look up many keys in one text.
std::string GetCfgValue(std::string_view text, std::string_view lowerText, std::string_view key);

}  // namespace hb
