// GetCfgValue: the key lookup in a configuration text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace hb {

// The value after the first occurrence anywhere in `text` (letter case ignored) of `key`
// followed by "=", up to the end of that line. Spaces or tabs may stand between the key and its
// "="; the value then comes back without the blanks around it. Empty when the key is absent.
std::string GetCfgValue(std::string_view text, std::string_view key);
// The same with `text` already lower-cased, for callers that look up many keys in one text.
std::string GetCfgValue(std::string_view text, std::string_view lowerText, std::string_view key);
// GetCfgValue of each of `keys` in `text`, values[i] for keys[i] (the spans are as long), in
// one pass over the text and without a lower-cased copy of it: a variant's section may be most
// of a large file.
void GetCfgValues(std::string_view text, std::span<const std::string_view> keys,
                  std::span<std::string> values);

}  // namespace hb
