// The JSON module: both string policies over the same texts, both layouts, and the reader taking
// back what the byte policy wrote.
#include <gtest/gtest.h>

#include "platform/json_reader.h"
#include "platform/json_strings.h"
#include "platform/json_writer.h"
#include "support/code_page_override.h"

namespace hb {
namespace {

// Checks the JSON writer and reader by exact text, so a change in escaping, commas or indentation
// shows up as a failed comparison. Single strings are quoted first under each policy, then whole
// documents are built through JsonWriter calls in document order, and finally written text goes
// back through ParseJson. The code page matters only to the UTF-8 policy, so the string test
// overrides it; the byte policy's output depends on the byte values alone.
TEST(JsonStringsTest, BytesStayBytesAndOutputIsUtf8FromTheCodePage) {
  const test::CodePageOverride codePage(1252);
  const struct {
    // A std::string rather than a char pointer, because one case begins with a NUL and must carry
    // its length of 3.
    std::string bytes;
    std::string asBytes;
    std::string asUtf8;
  } cases[] = {
      {"plain", "\"plain\"", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\u000d\\u000a\\u0009\"", "\"\\r\\n\\t\""},
      {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\"", "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\\u007f\"", "\"\x7f\""},
      // 0x80 to 0x9F hold letters and signs in Windows-1252: €, Š, ’.
      {"D\xe9j\xe0 \xff\x80", "\"D\\u00e9j\\u00e0 \\u00ff\\u0080\"",
       "\"D\xc3\xa9j\xc3\xa0 \xc3\xbf\xe2\x82\xac\""},
      {"\x8a\x92\t", "\"\\u008a\\u0092\\u0009\"", "\"\xc5\xa0\xe2\x80\x99\\t\""},
      // 0x81 is unassigned: that text is read one code point per byte.
      {"\xe9\x81\"", "\"\\u00e9\\u0081\\\"\"", "\"\xc3\xa9\xc2\x81\\\"\""},
      {"", "\"\"", "\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonQuoted(c.bytes, JsonStrings::kBytes), c.asBytes) << c.bytes;
    EXPECT_EQ(JsonQuoted(c.bytes, JsonStrings::kUtf8), c.asUtf8) << c.bytes;
  }
  const test::CodePageOverride centralEurope(1250);
  EXPECT_EQ(JsonQuoted("\xc8", JsonStrings::kUtf8), "\"\xc4\x8c\"");  // Č
  EXPECT_EQ(JsonQuoted("\xc8", JsonStrings::kBytes), "\"\\u00c8\"");
}

// Shared by both layouts so that their expected texts differ in white space alone; its strings are
// plain ASCII, which both policies write alike.
void WriteNested(JsonWriter& json) {
  json.BeginObject();
  json.Key("a");
  json.BeginArray();
  json.String("x");
  json.BeginObject();
  json.Key("b");
  json.Bool(true);
  json.Key("c");
  json.Number(-3);
  json.Key("d");
  json.Null();
  json.EndObject();
  // An empty array following an object: compact gives [], while indented still puts the closing
  // bracket on its own line.
  json.BeginArray();
  json.EndArray();
  json.EndArray();
  json.Key("e");
  json.Bool(false);
  json.EndObject();
}

TEST(JsonWriterTest, NestedValuesInBothLayouts) {
  JsonWriter compact(JsonStrings::kUtf8, JsonLayout::kCompact);
  WriteNested(compact);
  EXPECT_EQ(compact.text(), "{\"a\":[\"x\",{\"b\":true,\"c\":-3,\"d\":null},[]],\"e\":false}");

  JsonWriter indented(JsonStrings::kBytes, JsonLayout::kIndented);
  WriteNested(indented);
  EXPECT_EQ(indented.text(),
            "{\n"
            "  \"a\": [\n"
            "    \"x\",\n"
            "    {\n"
            "      \"b\": true,\n"
            "      \"c\": -3,\n"
            "      \"d\": null\n"
            "    },\n"
            "    [\n"
            "    ]\n"
            "  ],\n"
            "  \"e\": false\n"
            "}");
}

TEST(JsonWriterTest, MembersAndArraysOfObjects) {
  JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
  json.BeginObject();
  // A char pointer converts to bool more readily than to std::string, so a wrong overload would
  // write true here.
  json.Member("literal", "stays a string");
  json.Member("text", std::string("x"));
  json.Member("flag", false);
  json.Member("count", 7LL);
  // 2^63 is one more than a signed 64-bit integer holds, so it must stay unsigned all the way to
  // the text.
  json.Member("large", std::uint64_t{1} << 63);
  json.StringArray("none", {});
  json.StringArray("two", {"a", "b"});
  // The callback writes members only; ObjectArray supplies the braces around each row.
  json.ObjectArray("rows", std::vector<int>{1, 2},
                   [&json](int n) { json.Member("n", static_cast<long long>(n)); });
  json.ObjectArray("noRows", std::vector<int>{}, [](int) {});
  json.EndObject();
  EXPECT_EQ(json.text(),
            "{\"literal\":\"stays a string\",\"text\":\"x\",\"flag\":false,\"count\":7,"
            "\"large\":9223372036854775808,\"none\":[],\"two\":[\"a\",\"b\"],"
            "\"rows\":[{\"n\":1},{\"n\":2}],\"noRows\":[]}");
}

TEST(JsonReaderTest, ReadsBackEveryByteTheBytePolicyWrote) {
  std::string allBytes;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    allBytes += static_cast<char>(b);
  }
  JsonWriter json(JsonStrings::kBytes, JsonLayout::kIndented);
  json.BeginArray();
  json.String(allBytes);
  json.Number(-12);
  json.EndArray();
  const JsonValue value = ParseJson(json.text(), "list");
  ASSERT_EQ(value.type, JsonValue::kArray);
  // Fatal, since the checks below index both items.
  ASSERT_EQ(value.items.size(), 2u);
  EXPECT_EQ(value.items[0].text, allBytes);
  // Sign and magnitude are kept apart: -12 reads as negative with number 12.
  EXPECT_TRUE(value.items[1].negative);
  EXPECT_EQ(value.items[1].number, 12u);
  // Escapes another writer may use: the short ones, \/ and upper-case hex.
  EXPECT_EQ(ParseJson("\"\\n\\/\\u00C9\"", "text").text, "\n/\xc9");

  // Positions count from zero: in {"a" 1} the 1 stands at byte 5, after the skipped space. The
  // second argument of ParseJson supplies the word "list" in the message.
  const struct {
    std::string text;
    std::string reason;
  } refused[] = {
      {"\"\\u0100\"", "\\u escape beyond one byte at byte 7"},
      {"[1] 2", "text after the list at byte 4"},
      {"{\"a\" 1}", "':' expected at byte 5"},
      {std::string(20, '['), "nested too deeply at byte 17"},
  };
  for (const auto& r : refused) {
    try {
      ParseJson(r.text, "list");
      // Reached only if nothing was thrown; it is not fatal, so the remaining texts are still
      // tried.
      ADD_FAILURE() << r.text;
    } catch (const JsonSyntaxError& error) {
      EXPECT_EQ(error.reason, r.reason) << r.text;
    }
  }
}

}  // namespace
}  // namespace hb
