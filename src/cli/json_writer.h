// JsonWriter: a small streaming writer for hbroom's --json output. Strings are byte strings:
// each byte becomes the code point of the same number (U+0000 to U+00FF), so any bytes give
// valid JSON and a reader gets them back one to one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hb {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the open object.
  void Key(std::string_view name);
  void String(std::string_view bytes);
  void Bool(bool value);
  void Number(long long value);

  const std::string& text() const { return out_; }

 private:
  void BeforeValue();

  std::string out_;
  // One flag per open object or array: whether it already holds a member.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

// The JSON string literal (quotes included) for `bytes`, read as U+0000 to U+00FF.
std::string JsonString(std::string_view bytes);

}  // namespace hb
