// JsonWriter.
#include "platform/json_writer.h"

namespace hb {

void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(2 * hasMember_.size(), ' ');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasMember_.empty()) {
    return;
  }
  if (hasMember_.back()) {
    out_ += ',';
  }
  hasMember_.back() = true;
  if (layout_ == JsonLayout::kIndented) {
    NewLine();
  }
}

void JsonWriter::Literal(const std::string& text) {
  BeforeValue();
  out_ += text;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  hasMember_.push_back(false);
}

void JsonWriter::Close(char bracket) {
  hasMember_.pop_back();
  // An empty object or array closes on a line of its own too: that is how records look.
  if (layout_ == JsonLayout::kIndented) {
    NewLine();
  }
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

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  out_ += JsonQuoted(name, strings_);
  out_ += layout_ == JsonLayout::kIndented ? ": " : ":";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view bytes) {
  Literal(JsonQuoted(bytes, strings_));
}

void JsonWriter::Bool(bool value) {
  Literal(value ? "true" : "false");
}

void JsonWriter::Null() {
  Literal("null");
}

void JsonWriter::Member(std::string_view name, std::string_view bytes) {
  Key(name);
  String(bytes);
}

void JsonWriter::Member(std::string_view name, bool value) {
  Key(name);
  Bool(value);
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
