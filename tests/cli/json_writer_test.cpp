// JsonWriter: texts in UTF-8 from the code page, bytes it cannot convert as U+0000 to U+00FF,
// and members separated as JSON requires.
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include "support/code_page_override.h"

namespace hb {
namespace {

TEST(JsonWriterTest, StringsAreUtf8FromTheCodePageAndKeepEveryByte) {
  const test::CodePageOverride codePage(1252);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\r\\n\\t\""},
      {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\x7f\""},
      // 0x80 to 0x9F hold letters and signs in Windows-1252: €, Š, ’.
      {"D\xe9j\xe0 \xff\x80", "\"D\xc3\xa9j\xc3\xa0 \xc3\xbf\xe2\x82\xac\""},
      {"\x8a\x92\t", "\"\xc5\xa0\xe2\x80\x99\\t\""},
      // 0x81 is unassigned: that text is read one code point per byte.
      {"\xe9\x81\"", "\"\xc3\xa9\xc2\x81\\\"\""},
      {"", "\"\""},
  };
  for (const auto& [bytes, json] : cases) {
    EXPECT_EQ(JsonString(bytes), json) << bytes;
  }
  const test::CodePageOverride centralEurope(1250);
  EXPECT_EQ(JsonString("\xc8"), "\"\xc4\x8c\"");  // Č
}

TEST(JsonWriterTest, NestedValues) {
  JsonWriter json;
  json.BeginObject();
  json.Key("a");
  json.BeginArray();
  json.String("x");
  json.BeginObject();
  json.Key("b");
  json.Bool(true);
  json.Key("c");
  json.Number(-3);
  json.EndObject();
  json.BeginArray();
  json.EndArray();
  json.EndArray();
  json.Key("d");
  json.Bool(false);
  json.EndObject();
  EXPECT_EQ(json.text(), "{\"a\":[\"x\",{\"b\":true,\"c\":-3},[]],\"d\":false}");
}

TEST(JsonWriterTest, MembersAndArraysOfObjects) {
  JsonWriter json;
  json.BeginObject();
  json.Member("literal", "stays a string");
  json.Member("text", std::string("x"));
  json.Member("flag", false);
  json.Member("count", 7LL);
  json.StringArray("none", {});
  json.StringArray("two", {"a", "b"});
  json.ObjectArray("rows", std::vector<int>{1, 2},
                   [&json](int n) { json.Member("n", static_cast<long long>(n)); });
  json.ObjectArray("noRows", std::vector<int>{}, [](int) {});
  json.EndObject();
  EXPECT_EQ(json.text(),
            "{\"literal\":\"stays a string\",\"text\":\"x\",\"flag\":false,\"count\":7,"
            "\"none\":[],\"two\":[\"a\",\"b\"],\"rows\":[{\"n\":1},{\"n\":2}],\"noRows\":[]}");
}

}  // namespace
}  // namespace hb
