// JsonWriter.
#include "cli/json_writer.h"

#include <optional>

#include "platform/code_page.h"

namespace hb {

std::string JsonString(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Text the code page cannot convert is read one code point per byte, U+0000 to U+00FF.
  const std::optional<std::string> utf8 =
      IsAscii(bytes) ? std::nullopt : Utf8FromAnsi(bytes, AnsiCodePage());
  // The view points into utf8 or into the caller's bytes; both outlive the loop, so nothing is
  // copied.
  const std::string_view text = utf8 ? std::string_view(*utf8) : bytes;
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    // Where plain char is signed, a byte such as 0xE9 would be negative and pass the test for
    // control characters below.
    const auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20) {
          out += "\\u00";
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        } else if (b < 0x80 || utf8) {
          out += c;
        } else {
          // UTF-8 of U+0080 to U+00FF.
          out += static_cast<char>(0xC0 | (b >> 6));
          // For example, 0xE9 becomes 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
          out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
  }
  out += '"';
  return out;
}

// Writes the comma a value or key needs before it. A value right after its key needs none, and
// neither does the first entry of a container or a value outside all containers, where hasMember_
// is empty.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) {
      out_ += ',';
    }
    hasMember_.back() = true;
  }
}

// BeforeValue must run before the push: the comma belongs to the enclosing container, while the
// new entry starts out as having no member.
void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  hasMember_.push_back(false);
}

// Each call must match an earlier Open, since pop_back needs an entry to remove. The enclosing
// container was already marked as having a member when this one was opened.
void JsonWriter::Close(char bracket) {
  hasMember_.pop_back();
  out_ += bracket;
}

void JsonWriter::BeginObject() {
  Open('{');
}

void JsonWriter::EndObject() {
  Close('}');
}

void JsonWriter::BeginArray() {
  Open('[');
}

void JsonWriter::EndArray() {
  Close(']');
}

// afterKey_ is set last, so the comma lands before the key and the value adds none: two members
// come out as {"a":1,"b":2}.
void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  out_ += JsonString(name);
  out_ += ':';
  afterKey_ = true;
}

void JsonWriter::String(std::string_view bytes) {
  BeforeValue();
  out_ += JsonString(bytes);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Number(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Member(std::string_view name, std::string_view bytes) {
  Key(name);
  String(bytes);
}

void JsonWriter::Member(std::string_view name, bool value) {
  Key(name);
  Bool(value);
}

void JsonWriter::Member(std::string_view name, long long value) {
  Key(name);
  Number(value);
}

void JsonWriter::StringArray(std::string_view name, const std::vector<std::string>& items) {
  Key(name);
  BeginArray();
  for (const std::string& item : items) {
    String(item);
  }
  EndArray();
}

}  // namespace hb
