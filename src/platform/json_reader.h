// ParseJson: JSON text read into a tree of values, for the program's own files. Strings are read
// under the byte policy (JsonStrings::kBytes in json_strings.h): \u00XX is that one byte, other
// bytes stand for themselves, and an escape above \u00ff is refused, since it is no byte.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hb {

struct JsonValue {
  enum Type { kNull, kBool, kNumber, kString, kArray, kObject } type = kNull;
  bool boolean = false;
  std::uint64_t number = 0;  // whole numbers only, their sign in `negative`
  bool negative = false;     // a number written with a minus sign
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;
};

struct JsonSyntaxError {
  std::string reason;  // what is wrong, and at which byte
};

// The one value `text` holds; `document` names it in the message about text after it.
// Throws JsonSyntaxError.
JsonValue ParseJson(const std::string& text, const std::string& document);

}  // namespace hb
