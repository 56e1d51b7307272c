// JsonWriter: a small streaming JSON writer, its strings under one of the two policies of
// json_strings.h, laid out compactly (hbroom's output) or one member per line, indented by two
// spaces (the program's own files, which people read too).
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_strings.h"

namespace hb {

enum class JsonLayout {
  kCompact,
  kIndented,
};

class JsonWriter {
 public:
  JsonWriter(JsonStrings strings, JsonLayout layout) : strings_(strings), layout_(layout) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the open object.
  void Key(std::string_view name);
  void String(std::string_view bytes);
  void Bool(bool value);
  void Null();
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) void Number(Integer value) {
    Literal(std::to_string(value));
  }

  // A member of the open object: its key and value in one call.
  void Member(std::string_view name, std::string_view bytes);
  void Member(std::string_view name, const char* bytes) { Member(name, std::string_view(bytes)); }
  void Member(std::string_view name, bool value);
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) void Member(std::string_view name, Integer value) {
    Key(name);
    Number(value);
  }
  // A member whose value is an array of strings.
  void StringArray(std::string_view name, const std::vector<std::string>& items);
  // A member whose value is an array of one object per item; `writeMembers(item)` writes the
  // members of each.
  template <typename Range, typename WriteMembers>
  void ObjectArray(std::string_view name, const Range& items, WriteMembers writeMembers);

  const std::string& text() const { return out_; }

 private:
  void BeforeValue();
  void Literal(const std::string& text);
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  JsonStrings strings_;
  JsonLayout layout_;
  std::string out_;
  // One flag per open object or array: whether it already holds a member.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

template <typename Range, typename WriteMembers>
void JsonWriter::ObjectArray(std::string_view name, const Range& items, WriteMembers writeMembers) {
  Key(name);
  BeginArray();
  for (const auto& item : items) {
    BeginObject();
    writeMembers(item);
    EndObject();
  }
  EndArray();
}

}  // namespace hb
