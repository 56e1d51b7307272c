// RemovalRecord as JSON, in the byte policy of platform/json_strings.h: the record's own file.
#include "records/removal_record.h"

#include <string_view>
#include <utility>

#include "platform/json_reader.h"
#include "platform/json_strings.h"
#include "platform/json_writer.h"

namespace hb {

namespace {

// Turns a RemovalRecord into JSON text and back. RecordJson writes the members through a
// JsonWriter and splices the section in afterwards; ParseRecord builds a JsonValue tree and reads
// it through small typed helpers, which throw RecordFormatError for a member that is missing, of
// the wrong type or out of range. The name tables serve both directions, so a name changed there
// no longer matches records already written. A member added to one function needs its counterpart
// in the other.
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

// Gives "" for a value the table lacks, which Value would refuse on reading; a new enumerator
// therefore needs its row in the table before it is written.
template <std::size_t N>
const char* Name(const NameOf (&names)[N], int value) {
  for (const NameOf& n : names) {
    if (n.value == value) {
      return n.name;
    }
  }
  return "";
}

// The reverse of Name, comparing case exactly. It throws instead of falling back to a default, so
// an unknown kind, state or step makes the whole record unreadable.
template <std::size_t N>
int Value(const NameOf (&names)[N], const std::string& name) {
  for (const NameOf& n : names) {
    if (name == n.name) {
      return n.value;
    }
  }
  throw RecordFormatError{"unknown value \"" + name + "\""};
}

// The key is written even without a value, as null, which OptionalTime reads back as nullopt.
void OptionalMember(JsonWriter& w, std::string_view key, const std::optional<std::int64_t>& value) {
  w.Key(key);
  if (value) {
    w.Number(*value);
  } else {
    w.Null();
  }
}

// A text held inline stands as the string it always was; a kept one as the file that keeps it.
void TextMember(JsonWriter& w, std::string_view key, const std::optional<CfgText>& text) {
  // Three forms, told apart by JSON type on reading: null for no text, a string for inline bytes,
  // an object for a text kept in a file. An inline text that is empty is still a string, not null.
  w.Key(key);
  if (!text) {
    w.Null();
  } else if (text->bytes) {
    w.String(*text->bytes);
  } else {
    w.BeginObject();
    w.Member("file", text->file);
    w.Member("size", text->size);
    w.Member("sha256", text->sha256);
    w.EndObject();
  }
}

// Changes the parser's exception into RecordFormatError, the type Collect catches to list a file
// as unreadable and go on.
JsonValue RecordTree(const std::string& json) {
  try {
    return ParseJson(json, "record");
  } catch (const JsonSyntaxError& error) {
    throw RecordFormatError{error.reason};
  }
}

// Returns a reference into the tree, so the result must not outlive the object it was read from.
const JsonValue& Member(const JsonValue& object, const std::string& key, JsonValue::Type type) {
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
std::optional<std::int64_t> OptionalTime(const JsonValue& object, const std::string& key) {
  const auto it = object.members.find(key);
  if (it == object.members.end() || it->second.type == JsonValue::kNull) {
    return std::nullopt;
  }
  const JsonValue& value = it->second;
  if (value.type != JsonValue::kNumber) {
    throw RecordFormatError{"\"" + key + "\" has the wrong type"};
  }
  constexpr std::uint64_t kLargest = std::uint64_t(INT64_MAX);
  // The magnitude is held unsigned beside its sign, and the negative side reaches one further:
  // 9223372036854775808 passes with a minus and is refused without one.
  if (value.number > kLargest + (value.negative ? 1 : 0)) {
    throw RecordFormatError{"\"" + key + "\" is out of range"};
  }
  // The subtraction is done unsigned, where it wraps instead of overflowing: for -5 it gives 2^64
  // - 5, which converts to -5. Negating a signed value would fail for the smallest number.
  return value.negative ? std::int64_t(0 - value.number) : std::int64_t(value.number);
}

// Each 32-bit value fits the signed 64-bit type, so widening loses nothing, and an empty optional
// stays empty.
void OptionalMember(JsonWriter& w, std::string_view key,
                    const std::optional<std::uint32_t>& value) {
  OptionalMember(w, key, value ? std::optional<std::int64_t>(*value) : std::nullopt);
}

// A member written as null, a number that fits 32 bits, or not at all.
std::optional<std::uint32_t> OptionalBits(const JsonValue& object, const std::string& key) {
  const std::optional<std::int64_t> value = OptionalTime(object, key);
  // OptionalTime lets negative and 64-bit numbers through, so the narrower range is checked before
  // the cast: 4294967295 is accepted, 4294967296 is not.
  if (value && (*value < 0 || *value > std::int64_t(UINT32_MAX))) {
    throw RecordFormatError{"\"" + key + "\" is out of range"};
  }
  return value ? std::optional<std::uint32_t>(std::uint32_t(*value)) : std::nullopt;
}

// A missing member means false, but one that is present must be a boolean; null is refused here,
// unlike in the other optional readers.
bool OptionalFlag(const JsonValue& object, const std::string& key) {
  return object.members.count(key) != 0 && Member(object, key, JsonValue::kBool).boolean;
}

std::string Text(const JsonValue& object, const std::string& key) {
  return Member(object, key, JsonValue::kString).text;
}

std::optional<std::string> OptionalText(const JsonValue& object, const std::string& key) {
  const auto it = object.members.find(key);
  if (it == object.members.end() || it->second.type == JsonValue::kNull) {
    return std::nullopt;
  }
  return Text(object, key);
}

// Takes the object as non-const because an inline text is moved out of it; the member must not be
// read again afterwards.
std::optional<CfgText> CfgTextMember(JsonValue& object, const std::string& key) {
  const auto it = object.members.find(key);
  if (it == object.members.end() || it->second.type == JsonValue::kNull) {
    return std::nullopt;
  }
  JsonValue& value = it->second;
  if (value.type == JsonValue::kString) {
    // Taken, not copied: an older record's text may be as large as the file.
    return InlineText(std::move(value.text));
  }
  // Whatever is neither null nor a string has to be an object, or Member throws.
  const JsonValue& kept = Member(object, key, JsonValue::kObject);
  CfgText text;
  text.file = Text(kept, "file");
  text.size = Member(kept, "size", JsonValue::kNumber).number;
  text.sha256 = Text(kept, "sha256");
  // A SHA-256 in hexadecimal has 64 characters. Only the length is checked here, not the digits.
  if (text.file.empty() || text.sha256.size() != 64) {
    throw RecordFormatError{"\"" + key + "\" names no file and SHA-256"};
  }
  return text;
}

}  // namespace

// Sets the bytes alone, and it is their presence that makes TextMember write the text as a string
// and not as a file reference.
CfgText InlineText(std::string bytes) {
  CfgText text;
  text.bytes = std::move(bytes);
  return text;
}

const char* StateName(RecordState state) {
  return Name(kStateNames, int(state));
}

const char* StepName(StepKind kind) {
  return Name(kStepNames, int(kind));
}

std::string RecordJson(const RemovalRecord& record) {
  JsonWriter w(JsonStrings::kBytes, JsonLayout::kIndented);
  w.BeginObject();
  w.Member("format", "hangarbroom removal record");
  w.Member("version", record.version);
  w.Member("id", record.id);
  w.Member("created", record.created);
  w.Member("kind", Name(kKindNames, int(record.kind)));
  w.Member("state", StateName(record.state));
  w.Member("title", record.title);
  // Left out when empty, and ParseRecord turns a missing member back into an empty string, so the
  // round trip keeps the value.
  if (!record.simFolder.empty()) {
    w.Member("simFolder", record.simFolder);
  }
  w.Member("aircraftFolder", record.aircraftFolder);
  w.Member("cfgPath", record.cfgPath);
  // The section may be as large as the file: written as an empty string here and spliced in
  // once, so the writer never holds it nor grows around it.
  w.Member("section", "");
  // The text now ends in the two quotes, and this is the index of the first. Taken alone,
  // `"section": ""` has 13 characters, so the index is 11 and the section goes in before index 12.
  // It has to be taken before the next member is written.
  const std::size_t sectionAt = w.text().size() - 2;
  w.Member("sectionPosition", record.sectionPosition);
  w.Member("of", record.of);
  w.Member("restoredBy", record.restoredBy);
  if (record.gaugesAsked) {
    w.Member("gaugesAsked", true);
  }
  w.Key("steps");
  w.BeginArray();
  for (const RecordStep& step : record.steps) {
    w.BeginObject();
    w.Member("step", Name(kStepNames, int(step.kind)));
    w.Member("from", step.from);
    w.Member("to", step.to);
    w.Member("size", step.size);
    w.Member("sha256", step.sha256);
    OptionalMember(w, "modified", step.modified);
    w.Member("moved", step.moved);
    w.Member("gauge", step.gauge);
    // These three members exist only for write-cfg steps, and ParseRecord asks for them under the
    // same condition.
    if (step.kind == StepKind::kWriteCfg) {
      TextMember(w, "before", step.before);
      TextMember(w, "after", step.after);
      w.Member("appendOnChange", step.appendOnChange);
    }
    // Both keys are written when the attributes are known, with null for a part that has no value;
    // their presence is what tells ParseRecord that there were attributes at all.
    if (step.folderAttributes) {
      OptionalMember(w, "attributes", step.folderAttributes->stored);
      OptionalMember(w, "mode", step.folderAttributes->mode);
    }
    if (!step.diskName.empty()) {
      w.Member("diskName", step.diskName);
    }
    w.Member("done", step.done);
    w.EndObject();
  }
  w.EndArray();
  if (!record.variants.empty()) {
    w.ObjectArray("variants", record.variants, [&w](const RecordVariant& variant) {
      w.Member("title", variant.title);
      w.Member("aircraftFolder", variant.aircraftFolder);
      w.Member("cfgPath", variant.cfgPath);
      w.Member("section", variant.section);
      w.Member("sectionPosition", variant.sectionPosition);
      w.Member("restoredBy", variant.restoredBy);
    });
  }
  w.EndObject();
  // Quoted a piece at a time, twice: once to measure, once into the record's final buffer.
  const auto forEachQuotedPiece = [&](auto take) {
    constexpr std::size_t kPiece = 1 << 16;
    const std::string_view section(record.section);
    for (std::size_t at = 0; at < section.size(); at += kPiece) {
      const std::string quoted = JsonQuoted(section.substr(at, kPiece), JsonStrings::kBytes);
      // JsonQuoted puts quotes round each piece; they are cut off because the pair already in the
      // text encloses the whole section.
      take(std::string_view(quoted).substr(1, quoted.size() - 2));
    }
  };
  std::size_t sectionSize = 0;
  forEachQuotedPiece([&](std::string_view piece) { sectionSize += piece.size(); });
  const std::string& rest = w.text();
  std::string json;
  // Reserves the exact final size, the extra one being the closing newline, so that appending a
  // large section does not reallocate the buffer.
  json.reserve(rest.size() + sectionSize + 1);
  // Copies up to and including the opening quote; the later append of `rest` starts with the
  // closing one.
  json.append(rest, 0, sectionAt + 1);
  forEachQuotedPiece([&](std::string_view piece) { json += piece; });
  json.append(rest, sectionAt + 1, std::string::npos);
  json += '\n';
  return json;
}

// Returns a complete record or throws RecordFormatError, so a caller does not see a half-filled
// one. The format is checked first and the version next, before members whose form may depend on
// it.
RemovalRecord ParseRecord(const std::string& json) {
  JsonValue root = RecordTree(json);
  if (root.type != JsonValue::kObject) {
    throw RecordFormatError{"not an object"};
  }
  if (Text(root, "format") != "hangarbroom removal record") {
    throw RecordFormatError{"not a removal record"};
  }
  RemovalRecord r;
  r.version = int(Member(root, "version", JsonValue::kNumber).number);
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
  r.simFolder = OptionalText(root, "simFolder").value_or("");
  r.aircraftFolder = Text(root, "aircraftFolder");
  r.cfgPath = Text(root, "cfgPath");
  r.section = Text(root, "section");
  r.sectionPosition = std::size_t(Member(root, "sectionPosition", JsonValue::kNumber).number);
  r.of = Text(root, "of");
  r.restoredBy = Text(root, "restoredBy");
  r.gaugesAsked = OptionalFlag(root, "gaugesAsked");
  // Called for its check alone. The loop then goes through root.members to get non-const items, as
  // CfgTextMember moves texts out of them; operator[] cannot insert an empty entry here because
  // the member is known to exist.
  Member(root, "steps", JsonValue::kArray);
  for (JsonValue& item : root.members["steps"].items) {
    if (item.type != JsonValue::kObject) {
      throw RecordFormatError{"a step is not an object"};
    }
    RecordStep step;
    step.kind = StepKind(Value(kStepNames, Text(item, "step")));
    step.from = Text(item, "from");
    step.to = Text(item, "to");
    step.size = Member(item, "size", JsonValue::kNumber).number;
    step.sha256 = Text(item, "sha256");
    step.modified = OptionalTime(item, "modified");
    // `moved` may be missing and then counts as false, while `gauge` and `done` are required.
    step.moved = OptionalFlag(item, "moved");
    step.gauge = Member(item, "gauge", JsonValue::kBool).boolean;
    if (step.kind == StepKind::kWriteCfg) {
      step.before = CfgTextMember(item, "before");
      step.after = CfgTextMember(item, "after");
      step.appendOnChange = Member(item, "appendOnChange", JsonValue::kBool).boolean;
    }
    // One of the two keys is enough to create the attributes, and a missing or null part stays
    // empty. With neither key folderAttributes stays unset, so RecordJson writes neither again.
    if (item.members.count("attributes") != 0 || item.members.count("mode") != 0) {
      step.folderAttributes =
          FolderAttributes{OptionalBits(item, "attributes"), OptionalBits(item, "mode")};
    }
    step.diskName = OptionalText(item, "diskName").value_or("");
    step.done = Member(item, "done", JsonValue::kBool).boolean;
    r.steps.push_back(std::move(step));
  }
  // RecordJson leaves the list out when it is empty, so a missing member means no variants; one
  // that is present must be an array of objects.
  if (root.members.count("variants") != 0) {
    Member(root, "variants", JsonValue::kArray);
    for (const JsonValue& item : root.members["variants"].items) {
      if (item.type != JsonValue::kObject) {
        throw RecordFormatError{"a variant is not an object"};
      }
      RecordVariant variant;
      variant.title = Text(item, "title");
      variant.aircraftFolder = Text(item, "aircraftFolder");
      variant.cfgPath = Text(item, "cfgPath");
      variant.section = Text(item, "section");
      variant.sectionPosition =
          std::size_t(Member(item, "sectionPosition", JsonValue::kNumber).number);
      variant.restoredBy = Text(item, "restoredBy");
      r.variants.push_back(std::move(variant));
    }
  }
  return r;
}

}  // namespace hb
