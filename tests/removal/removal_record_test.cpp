// The record file's step fields for a backup known by its size and time of last change: written
// and read back exactly, times before 1970 included, and a record written before those fields
// existed still read.
#include "removal/removal_record.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

RemovalRecord RecordWithBackups() {
  RemovalRecord record;
  record.id = "20261223T222541Z";
  record.created = "2026-12-23T22:25:41Z";
  record.title = "Jet";
  RecordStep moved;
  moved.from = "C:\\Sim\\Aircraft\\Jet\\texture\\jet.bmp";
  moved.to = "C:\\App\\Temp_Path\\jet\\texture\\jet.bmp";
  moved.size = 4;
  moved.modified = 1766528741123456789;
  moved.moved = true;
  moved.done = true;
  RecordStep copied = moved;
  copied.modified = -315619200000000000;  // a file dated 1960
  copied.moved = false;
  RecordStep kept;
  kept.kind = StepKind::kCopy;
  kept.size = 3;
  kept.sha256 = std::string(64, 'a');
  record.steps = {moved, copied, kept};
  return record;
}

TEST(RemovalRecordTest, SizeAndTimeOfABackupComeBackAsWritten) {
  const RemovalRecord record = RecordWithBackups();
  const std::string json = RecordJson(record);
  EXPECT_EQ(ParseRecord(json), record);
  EXPECT_NE(json.find("\"modified\": -315619200000000000"), std::string::npos) << json;
  EXPECT_NE(json.find("\"modified\": null"), std::string::npos) << json;

  // Without the two fields every step reads as one known by its SHA-256, made by a copy.
  std::string older;
  for (std::size_t at = 0; at < json.size();) {
    const std::size_t end = json.find('\n', at) + 1;
    const std::string line = json.substr(at, end - at);
    if (line.find("\"modified\"") == std::string::npos &&
        line.find("\"moved\"") == std::string::npos) {
      older += line;
    }
    at = end;
  }
  RemovalRecord expected = record;
  for (RecordStep& step : expected.steps) {
    step.modified.reset();
    step.moved = false;
  }
  EXPECT_EQ(ParseRecord(older), expected);

  // A minus sign belongs to a time only.
  const struct {
    const char* from;
    const char* to;
  } broken[] = {
      {"\"size\": 4", "\"size\": -4"},
      {"\"modified\": 1766528741123456789", "\"modified\": -"},
      {"\"modified\": 1766528741123456789", "\"modified\": 9223372036854775808"},
      {"\"modified\": 1766528741123456789", "\"modified\": \"1766528741\""},
  };
  for (const auto& b : broken) {
    std::string text = json;
    text.replace(text.find(b.from), std::string(b.from).size(), b.to);
    EXPECT_THROW(ParseRecord(text), RecordFormatError) << b.to;
  }
}

}  // namespace
}  // namespace hb
