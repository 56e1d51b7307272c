// JsonWriter: a small streaming writer for hbroom's --json output, which is UTF-8. Strings are
// texts in the program's ANSI code page and are written in UTF-8; one the code page cannot
// convert (a byte it leaves unassigned) has each byte written as the code point of the same
// number (U+0000 to U+00FF), so any bytes still give valid JSON.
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

  // A member of the open object: its key and value in one call.
  void Member(std::string_view name, std::string_view bytes);
  void Member(std::string_view name, const char* bytes) { Member(name, std::string_view(bytes)); }
  void Member(std::string_view name, bool value);
  void Member(std::string_view name, long long value);
  // A member whose value is an array of strings.
  void StringArray(std::string_view name, const std::vector<std::string>& items);
  // A member whose value is an array of one object per item; `writeMembers(item)` writes the
  // members of each.
  template <typename Range, typename WriteMembers>
  void ObjectArray(std::string_view name, const Range& items, WriteMembers writeMembers);

  const std::string& text() const { return out_; }

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);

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

// The JSON string literal (quotes included) for `bytes`, in UTF-8 from the code page, else read
// as U+0000 to U+00FF.
std::string JsonString(std::string_view bytes);

}  // namespace hb
