// ParseJson: a recursive descent over the text, nested at most 16 deep.
#include "platform/json_reader.h"

namespace hb {

namespace {

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  JsonValue Document(const std::string& document) {
    JsonValue value = Value(0);
    Space();
    if (at_ != s_.size()) {
      Fail("text after the " + document);
    }
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw JsonSyntaxError{what + " at byte " + std::to_string(at_)};
  }
  void Space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) {
      ++at_;
    }
  }
  bool Take(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) {
      Fail(std::string("'") + c + "' expected");
    }
  }
  bool Word(const char* word) {
    const std::string w(word);
    if (s_.compare(at_, w.size(), w) == 0) {
      at_ += w.size();
      return true;
    }
    return false;
  }

  JsonValue Value(int depth) {
    if (depth > 16) {
      Fail("nested too deeply");
    }
    Space();
    JsonValue v;
    if (at_ >= s_.size()) {
      Fail("value expected");
    }
    const char c = s_[at_];
    if (c == '{') {
      ++at_;
      v.type = JsonValue::kObject;
      if (!Take('}')) {
        do {
          Space();
          const std::string key = String();
          Expect(':');
          v.members[key] = Value(depth + 1);
        } while (Take(','));
        Expect('}');
      }
    } else if (c == '[') {
      ++at_;
      v.type = JsonValue::kArray;
      if (!Take(']')) {
        do {
          v.items.push_back(Value(depth + 1));
        } while (Take(','));
        Expect(']');
      }
    } else if (c == '"') {
      v.type = JsonValue::kString;
      v.text = String();
    } else if ((c >= '0' && c <= '9') || c == '-') {
      v.type = JsonValue::kNumber;
      if (c == '-') {
        v.negative = true;
        if (++at_ >= s_.size() || s_[at_] < '0' || s_[at_] > '9') {
          Fail("digit expected");
        }
      }
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
        if (v.number > (UINT64_MAX - 9) / 10) {
          Fail("number too large");
        }
        v.number = v.number * 10 + std::uint64_t(s_[at_++] - '0');
      }
    } else if (Word("true")) {
      v.type = JsonValue::kBool;
      v.boolean = true;
    } else if (Word("false")) {
      v.type = JsonValue::kBool;
    } else if (!Word("null")) {
      Fail("value expected");
    }
    return v;
  }

  std::string String() {
    if (at_ >= s_.size() || s_[at_] != '"') {
      Fail("string expected");
    }
    ++at_;
    std::string out;
    for (;;) {
      if (at_ >= s_.size()) {
        Fail("unterminated string");
      }
      const char c = s_[at_++];
      if (c == '"') {
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) {
        Fail("unterminated string");
      }
      const char e = s_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = at_ < s_.size() ? s_[at_++] : '\0';
            code <<= 4;
            if (h >= '0' && h <= '9') {
              code |= unsigned(h - '0');
            } else if (h >= 'a' && h <= 'f') {
              code |= unsigned(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
              code |= unsigned(h - 'A' + 10);
            } else {
              Fail("bad \\u escape");
            }
          }
          if (code > 0xFF) {
            Fail("\\u escape beyond one byte");
          }
          out += static_cast<char>(code);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }

  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace

JsonValue ParseJson(const std::string& text, const std::string& document) {
  return Parser(text).Document(document);
}

}  // namespace hb
