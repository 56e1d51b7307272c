// The record file: every byte of every string comes back, a backup known by its size and time of
// last change comes back exactly (times before 1970 included), a record written before those
// fields existed is still read, and text that is no record of this version is refused rather than
// half read.
#include "records/removal_record.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Round-trips records through RecordJson and ParseRecord and compares the result with the original
// as a whole. Many refusal cases take JSON that RecordJson has just written and change one
// fragment, so the RecordFormatError can be traced to that fragment. RecordWithBackups supplies
// the record for the size and time test. The layout test compares with a literal text instead,
// which catches a change made to writer and reader alike that a round trip would let through.
// Paths here are plain strings; no test opens a file.
TEST(RemovalRecordTest, EveryByteComesBackExactly) {
  std::string allBytes;
  // The counter is an int because a char could never reach 256 and the loop would not end. The
  // result holds NUL, quotes, backslashes, line breaks and bytes that are not valid UTF-8.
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
  // 2^40 does not fit in 32 bits, so a size narrowed on the way out or in would show.
  copy.size = 1ull << 40;
  copy.sha256 = std::string(64, 'f');
  copy.done = true;
  RecordStep cfg;
  cfg.kind = StepKind::kWriteCfg;
  cfg.to = r.cfgPath;
  cfg.before = InlineText(allBytes);
  // No text at all must stay distinct from an empty text; it is written as null, not as "".
  cfg.after = std::nullopt;
  cfg.appendOnChange = true;
  RecordStep gauge;
  gauge.kind = StepKind::kMove;
  gauge.gauge = true;
  r.steps = {copy, cfg, gauge};

  const std::string json = RecordJson(r);
  // Bytes outside printable ASCII must be escaped. A raw 0xE9 fails this check whether char is
  // signed (negative, so below 0x20) or unsigned (above 0x7F).
  for (const char c : json) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
  EXPECT_EQ(ParseRecord(json), r);
}

TEST(RemovalRecordTest, TextThatIsNoRecordIsRefused) {
  RemovalRecord r;
  r.id = "x";
  const std::string good = RecordJson(r);
  // Changes the first match in a copy of the good text. If the layout no longer contains `from`,
  // find gives npos and replace throws std::out_of_range here, so an outdated case fails instead
  // of passing unnoticed.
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

// A text kept in a file stands as that file, its size and its SHA-256; one that names no file
// or no SHA-256 is refused.
TEST(RemovalRecordTest, AKeptTextComesBackAsItsFileSizeAndSha256) {
  RemovalRecord r;
  r.id = "x";
  RecordStep cfg;
  cfg.kind = StepKind::kWriteCfg;
  cfg.to = "C:\\Sim\\Aircraft\\Jet\\aircraft.cfg";
  CfgText kept;
  kept.file = "C:\\App\\Temp_Path\\jet\\aircraft.cfg";
  kept.size = 1ull << 33;
  kept.sha256 = std::string(64, 'a');
  cfg.before = kept;
  cfg.after = InlineText("new");
  r.steps = {cfg};
  const std::string json = RecordJson(r);
  EXPECT_EQ(ParseRecord(json), r);
  // The size must be a bare number with all its digits: 2^33 is 8589934592. The step's own size is
  // 0, so this match can only be the kept text's.
  EXPECT_NE(json.find("\"size\": 8589934592,"), std::string::npos) << json;

  // The first case ends the file name early and gives the rest of the path to a key "x", so the
  // JSON stays well formed and only the empty name is wrong. The second leaves 63 digits of the
  // SHA-256 instead of 64.
  const struct {
    const char* from;
    const char* to;
  } broken[] = {
      {"\"file\": \"C:", "\"file\": \"\", \"x\": \""},
      {"\"sha256\": \"aaaa", "\"sha256\": \"aaa"},
      {"\"size\": 8589934592", "\"size\": -1"},
      {"\"size\": 8589934592", "\"size\": \"8589934592\""},
  };
  for (const auto& b : broken) {
    std::string text = json;
    text.replace(text.find(b.from), std::string(b.from).size(), b.to);
    EXPECT_THROW(ParseRecord(text), RecordFormatError) << b.to;
  }
}

RemovalRecord RecordWithBackups() {
  RemovalRecord record;
  record.id = "20261223T222541Z";
  record.created = "2026-12-23T22:25:41Z";
  record.title = "Jet";
  RecordStep moved;
  moved.from = "C:\\Sim\\Aircraft\\Jet\\texture\\jet.bmp";
  moved.to = "C:\\App\\Temp_Path\\jet\\texture\\jet.bmp";
  moved.size = 4;
  // Nineteen digits are more than a double holds exactly, so a reader going through floating point
  // would change the last ones.
  moved.modified = 1766528741123456789;
  moved.moved = true;
  moved.done = true;
  RecordStep copied = moved;
  copied.modified = -315619200000000000;  // a file dated 1960
  copied.moved = false;
  // The one step known by its SHA-256: its time stays unset, which is what puts a null "modified"
  // in the JSON.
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
  // Walks the text line by line, each line keeping its newline. The text must end in a newline, or
  // npos + 1 would wrap to 0 and the walk would start over.
  for (std::size_t at = 0; at < json.size();) {
    const std::size_t end = json.find('\n', at) + 1;
    const std::string line = json.substr(at, end - at);
    // Whole lines can go without spoiling the JSON, because neither field is the last of its step:
    // "done" still follows, so no comma is left dangling.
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
  // The replacements hit the first step only. 9223372036854775808 is 2^63, one more than a signed
  // 64-bit time can hold, and a lone minus sign has no digits.
  for (const auto& b : broken) {
    std::string text = json;
    text.replace(text.find(b.from), std::string(b.from).size(), b.to);
    EXPECT_THROW(ParseRecord(text), RecordFormatError) << b.to;
  }
}

// A record file exactly as this program has always written it: it reads back to the record, and
// writing the record gives the same bytes, so records already on disk stay readable and a
// rewritten record differs only where its content does.
TEST(RemovalRecordTest, TheFileKeepsItsLayoutByteForByte) {
  const std::string text =
      "{\n"
      "  \"format\": \"hangarbroom removal record\",\n"
      "  \"version\": 1,\n"
      "  \"id\": \"20261223T222541Z\",\n"
      "  \"created\": \"2026-12-23T22:25:41Z\",\n"
      "  \"kind\": \"removal\",\n"
      "  \"state\": \"in-progress\",\n"
      "  \"title\": \"Caf\\u00e9 \\\"Jet\\\" \\\\ \\u007f\",\n"
      "  \"aircraftFolder\": \"C:\\\\Sim\\\\Aircraft\\\\Jet\",\n"
      "  \"cfgPath\": \"C:\\\\Sim\\\\Aircraft\\\\Jet\\\\aircraft.cfg\",\n"
      "  \"section\": \"[fltsim.0]\\u000d\\u000atitle=Jet\\u0009x\",\n"
      "  \"sectionPosition\": 2,\n"
      "  \"of\": \"\",\n"
      "  \"restoredBy\": \"\",\n"
      "  \"steps\": [\n"
      "    {\n"
      "      \"step\": \"back-up\",\n"
      "      \"from\": \"a\",\n"
      "      \"to\": \"b\",\n"
      "      \"size\": 4,\n"
      "      \"sha256\": \"\",\n"
      "      \"modified\": -5,\n"
      "      \"moved\": true,\n"
      "      \"gauge\": false,\n"
      "      \"done\": true\n"
      "    },\n"
      "    {\n"
      "      \"step\": \"write-cfg\",\n"
      "      \"from\": \"\",\n"
      "      \"to\": \"c\",\n"
      "      \"size\": 0,\n"
      "      \"sha256\": \"\",\n"
      "      \"modified\": null,\n"
      "      \"moved\": false,\n"
      "      \"gauge\": true,\n"
      "      \"before\": \"\\u00ff\",\n"
      "      \"after\": null,\n"
      "      \"appendOnChange\": true,\n"
      "      \"done\": false\n"
      "    }\n"
      "  ]\n"
      "}\n";
  // Kind and state are left unset, as is the first step's kind, so the test also pins the
  // defaults: "removal", "in-progress" and "back-up".
  RemovalRecord record;
  record.id = "20261223T222541Z";
  record.created = "2026-12-23T22:25:41Z";
  record.title = "Caf\xE9 \"Jet\" \\ \x7f";
  record.aircraftFolder = "C:\\Sim\\Aircraft\\Jet";
  record.cfgPath = record.aircraftFolder + "\\aircraft.cfg";
  record.section = "[fltsim.0]\r\ntitle=Jet\tx";
  record.sectionPosition = 2;
  RecordStep backUp;
  backUp.from = "a";
  backUp.to = "b";
  backUp.size = 4;
  backUp.modified = -5;
  backUp.moved = true;
  backUp.done = true;
  RecordStep cfg;
  cfg.kind = StepKind::kWriteCfg;
  cfg.to = "c";
  cfg.gauge = true;
  cfg.before = InlineText("\xFF");
  cfg.appendOnChange = true;
  record.steps = {backUp, cfg};
  EXPECT_EQ(ParseRecord(text), record);
  EXPECT_EQ(RecordJson(record), text);

  // An empty step list still puts its brackets on separate lines, and reads back as no steps.
  RemovalRecord empty = record;
  empty.steps.clear();
  const std::string emptyText = RecordJson(empty);
  EXPECT_NE(emptyText.find("  \"steps\": [\n  ]\n}\n"), std::string::npos) << emptyText;
  EXPECT_EQ(ParseRecord(emptyText), empty);
}

}  // namespace
}  // namespace hb
