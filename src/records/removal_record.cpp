// RemovalRecord as JSON: a small writer and reader for the record's own file.
#include "records/removal_record.h"

#include <map>
#include <memory>
#include <utility>

namespace hb {

namespace {

struct NameOf {
  int value;
  const char* name;
};

constexpr NameOf kKindNames[] = {{int(RecordKind::kRemoval), "removal"},
                                 {int(RecordKind::kRestore), "restore"}};
constexpr NameOf kStateNames[] = {{int(RecordState::kInProgress), "in-progress"},
                                  {int(RecordState::kStopped), "stopped"},
                                  {int(RecordState::kComplete), "complete"},
                                  {int(RecordState::kRestored), "restored"}};
constexpr NameOf kStepNames[] = {
    {int(StepKind::kBackUp), "back-up"},
    {int(StepKind::kCopy), "copy"},
    {int(StepKind::kMove), "move"},
    {int(StepKind::kDelete), "delete"},
    {int(StepKind::kCreateFolder), "create-folder"},
    {int(StepKind::kRemoveFolder), "remove-folder"},
    {int(StepKind::kWriteCfg), "write-cfg"},
};

template <std::size_t N>
const char* Name(const NameOf (&names)[N], int value) {
  for (const NameOf& n : names) {
    if (n.value == value) {
      return n.name;
    }
  }
  return "";
}

template <std::size_t N>
int Value(const NameOf (&names)[N], const std::string& name) {
  for (const NameOf& n : names) {
    if (name == n.name) {
      return n.value;
    }
  }
  throw RecordFormatError{"unknown value \"" + name + "\""};
}

// ---- writing

std::string Quoted(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out + '"';
}

class Writer {
 public:
  void Open(const char* key, char bracket) {
    Key(key);
    out_ += bracket;
    first_ = true;
    ++depth_;
  }
  void Close(char bracket) {
    --depth_;
    out_ += '\n' + std::string(2 * depth_, ' ') + bracket;
    first_ = false;
  }
  void Member(const char* key, const std::string& value) { Raw(key, Quoted(value)); }
  void Member(const char* key, const char* value) { Raw(key, Quoted(value)); }
  void Member(const char* key, std::uint64_t value) { Raw(key, std::to_string(value)); }
  void Member(const char* key, const std::optional<std::int64_t>& value) {
    Raw(key, value ? std::to_string(*value) : "null");
  }
  void Member(const char* key, bool value) { Raw(key, value ? "true" : "false"); }
  void Member(const char* key, const std::optional<std::string>& value) {
    Raw(key, value ? Quoted(*value) : "null");
  }
  std::string Text() { return out_ + '\n'; }

 private:
  void Key(const char* key) {
    if (depth_ == 0) {
      return;
    }
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_ += std::string(2 * depth_, ' ');
    if (key != nullptr) {
      out_ += Quoted(key) + ": ";
    }
  }
  void Raw(const char* key, const std::string& value) {
    Key(key);
    out_ += value;
  }

  std::string out_;
  int depth_ = 0;
  bool first_ = true;
};

// ---- reading

struct Json {
  enum Type { kNull, kBool, kNumber, kString, kArray, kObject } type = kNull;
  bool boolean = false;
  std::uint64_t number = 0;
  bool negative = false;  // a number written with a minus sign
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;
};

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  Json Document() {
    Json value = Value(0);
    Space();
    if (at_ != s_.size()) {
      Fail("text after the record");
    }
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw RecordFormatError{what + " at byte " + std::to_string(at_)};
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

  Json Value(int depth) {
    if (depth > 16) {
      Fail("nested too deeply");
    }
    Space();
    Json v;
    if (at_ >= s_.size()) {
      Fail("value expected");
    }
    const char c = s_[at_];
    if (c == '{') {
      ++at_;
      v.type = Json::kObject;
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
      v.type = Json::kArray;
      if (!Take(']')) {
        do {
          v.items.push_back(Value(depth + 1));
        } while (Take(','));
        Expect(']');
      }
    } else if (c == '"') {
      v.type = Json::kString;
      v.text = String();
    } else if ((c >= '0' && c <= '9') || c == '-') {
      v.type = Json::kNumber;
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
      v.type = Json::kBool;
      v.boolean = true;
    } else if (Word("false")) {
      v.type = Json::kBool;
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
          // The record's strings are bytes: a code above 0xFF is no byte.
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

const Json& Member(const Json& object, const std::string& key, Json::Type type) {
  const auto it = object.members.find(key);
  if (it == object.members.end()) {
    throw RecordFormatError{"\"" + key + "\" is missing"};
  }
  // Only a time of last change may be before 1970 (OptionalTime); counts never are negative.
  if (it->second.type != type || it->second.negative) {
    throw RecordFormatError{"\"" + key + "\" has the wrong type"};
  }
  return it->second;
}

// A member written as null, a number, or not at all (a record older than the member).
std::optional<std::int64_t> OptionalTime(const Json& object, const std::string& key) {
  const auto it = object.members.find(key);
  if (it == object.members.end() || it->second.type == Json::kNull) {
    return std::nullopt;
  }
  const Json& value = it->second;
  if (value.type != Json::kNumber) {
    throw RecordFormatError{"\"" + key + "\" has the wrong type"};
  }
  constexpr std::uint64_t kLargest = std::uint64_t(INT64_MAX);
  if (value.number > kLargest + (value.negative ? 1 : 0)) {
    throw RecordFormatError{"\"" + key + "\" is out of range"};
  }
  return value.negative ? std::int64_t(0 - value.number) : std::int64_t(value.number);
}

bool OptionalFlag(const Json& object, const std::string& key) {
  return object.members.count(key) != 0 && Member(object, key, Json::kBool).boolean;
}

std::string Text(const Json& object, const std::string& key) {
  return Member(object, key, Json::kString).text;
}

std::optional<std::string> OptionalText(const Json& object, const std::string& key) {
  const auto it = object.members.find(key);
  if (it == object.members.end() || it->second.type == Json::kNull) {
    return std::nullopt;
  }
  return Text(object, key);
}

}  // namespace

const char* StateName(RecordState state) {
  return Name(kStateNames, int(state));
}

std::string RecordJson(const RemovalRecord& record) {
  Writer w;
  w.Open(nullptr, '{');
  w.Member("format", "hangarbroom removal record");
  w.Member("version", std::uint64_t(record.version));
  w.Member("id", record.id);
  w.Member("created", record.created);
  w.Member("kind", Name(kKindNames, int(record.kind)));
  w.Member("state", StateName(record.state));
  w.Member("title", record.title);
  w.Member("aircraftFolder", record.aircraftFolder);
  w.Member("cfgPath", record.cfgPath);
  w.Member("section", record.section);
  w.Member("sectionPosition", std::uint64_t(record.sectionPosition));
  w.Member("of", record.of);
  w.Member("restoredBy", record.restoredBy);
  w.Open("steps", '[');
  for (const RecordStep& step : record.steps) {
    w.Open(nullptr, '{');
    w.Member("step", Name(kStepNames, int(step.kind)));
    w.Member("from", step.from);
    w.Member("to", step.to);
    w.Member("size", step.size);
    w.Member("sha256", step.sha256);
    w.Member("modified", step.modified);
    w.Member("moved", step.moved);
    w.Member("gauge", step.gauge);
    if (step.kind == StepKind::kWriteCfg) {
      w.Member("before", step.before);
      w.Member("after", step.after);
      w.Member("appendOnChange", step.appendOnChange);
    }
    w.Member("done", step.done);
    w.Close('}');
  }
  w.Close(']');
  w.Close('}');
  return w.Text();
}

RemovalRecord ParseRecord(const std::string& json) {
  const Json root = Parser(json).Document();
  if (root.type != Json::kObject) {
    throw RecordFormatError{"not an object"};
  }
  if (Text(root, "format") != "hangarbroom removal record") {
    throw RecordFormatError{"not a removal record"};
  }
  RemovalRecord r;
  r.version = int(Member(root, "version", Json::kNumber).number);
  if (r.version != kRecordVersion) {
    throw RecordFormatError{"record version " + std::to_string(r.version) +
                            " is not the one this program reads (" +
                            std::to_string(kRecordVersion) + ")"};
  }
  r.id = Text(root, "id");
  r.created = Text(root, "created");
  r.kind = RecordKind(Value(kKindNames, Text(root, "kind")));
  r.state = RecordState(Value(kStateNames, Text(root, "state")));
  r.title = Text(root, "title");
  r.aircraftFolder = Text(root, "aircraftFolder");
  r.cfgPath = Text(root, "cfgPath");
  r.section = Text(root, "section");
  r.sectionPosition = std::size_t(Member(root, "sectionPosition", Json::kNumber).number);
  r.of = Text(root, "of");
  r.restoredBy = Text(root, "restoredBy");
  for (const Json& item : Member(root, "steps", Json::kArray).items) {
    if (item.type != Json::kObject) {
      throw RecordFormatError{"a step is not an object"};
    }
    RecordStep step;
    step.kind = StepKind(Value(kStepNames, Text(item, "step")));
    step.from = Text(item, "from");
    step.to = Text(item, "to");
    step.size = Member(item, "size", Json::kNumber).number;
    step.sha256 = Text(item, "sha256");
    step.modified = OptionalTime(item, "modified");
    step.moved = OptionalFlag(item, "moved");
    step.gauge = Member(item, "gauge", Json::kBool).boolean;
    if (step.kind == StepKind::kWriteCfg) {
      step.before = OptionalText(item, "before");
      step.after = OptionalText(item, "after");
      step.appendOnChange = Member(item, "appendOnChange", Json::kBool).boolean;
    }
    step.done = Member(item, "done", Json::kBool).boolean;
    r.steps.push_back(std::move(step));
  }
  return r;
}

}  // namespace hb
