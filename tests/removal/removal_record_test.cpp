// The record file: every byte of every string comes back, and text that is no record of this
// version is refused rather than half read.
#include "removal/removal_record.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(RemovalRecordTest, EveryByteComesBackExactly) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) {
    allBytes += static_cast<char>(b);
  }
  RemovalRecord r;
  r.id = "20261223T222541Z-2";
  r.created = "2026-12-23T22:25:41Z";
  r.kind = RecordKind::kRestore;
  r.state = RecordState::kStopped;
  r.title = "Caf\xE9 \"Jet\" \\ \x1b";
  r.aircraftFolder = "C:\\Sim\\Aircraft\\Caf\xE9";
  r.cfgPath = r.aircraftFolder + "\\aircraft.cfg";
  r.section = "[fltsim.1]\r\ntitle=Caf\xE9\r\n";
  r.sectionPosition = 1;
  r.of = "20261223T222540Z";
  r.restoredBy = "";
  RecordStep copy;
  copy.kind = StepKind::kCopy;
  copy.from = allBytes;
  copy.to = "b";
  copy.size = 1ull << 40;
  copy.sha256 = std::string(64, 'f');
  copy.done = true;
  RecordStep cfg;
  cfg.kind = StepKind::kWriteCfg;
  cfg.to = r.cfgPath;
  cfg.before = allBytes;
  cfg.after = std::nullopt;
  cfg.appendOnChange = true;
  RecordStep gauge;
  gauge.kind = StepKind::kMove;
  gauge.gauge = true;
  r.steps = {copy, cfg, gauge};

  const std::string json = RecordJson(r);
  for (const char c : json) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
  EXPECT_EQ(ParseRecord(json), r);
}

TEST(RemovalRecordTest, TextThatIsNoRecordIsRefused) {
  RemovalRecord r;
  r.id = "x";
  const std::string good = RecordJson(r);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      "",
      "[]",
      "{}",
      good.substr(0, good.size() / 2),
      good + "{}",
      with("\"version\": 1", "\"version\": 2"),
      with("removal record", "something else"),
      with("\"state\": \"in-progress\"", "\"state\": \"halfway\""),
      with("\"id\": \"x\"", "\"id\": \"\\u0100\""),
      with("\"id\": \"x\"", "\"id\": 7"),
      std::string(100, '[') + std::string(100, ']'),
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(ParseRecord(text), RecordFormatError) << text.substr(0, 80);
  }
}

}  // namespace
}  // namespace hb
