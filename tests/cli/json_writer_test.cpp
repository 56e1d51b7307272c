// JsonWriter: bytes as U+0000 to U+00FF, and members separated as JSON requires.
#include "cli/json_writer.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(JsonWriterTest, StringsKeepEveryByte) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\r\\n\\t\""},
      {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\x7f\""},
      {"D\xe9j\xe0 \xff\x80", "\"D\xc3\xa9j\xc3\xa0 \xc3\xbf\xc2\x80\""},
      {"", "\"\""},
  };
  for (const auto& [bytes, json] : cases) {
    EXPECT_EQ(JsonString(bytes), json) << bytes;
  }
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

}  // namespace
}  // namespace hb
