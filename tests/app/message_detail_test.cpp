// A message's detail as lines and as one text, and the detail SkipLog gives.
#include "app/message_detail.h"

#include <gtest/gtest.h>

#include "app/skipped_operation.h"

namespace hb {
namespace {

// Checks both directions between a detail's text and its list of lines, then the detail a SkipLog
// builds from the failures noted in it. DetailLines fills only the lines and leaves the summary
// empty. DetailText puts a summary, when there is one, ahead of the lines and ends each line with
// a line feed, so a text without a final line end gains one.
TEST(MessageDetailTest, TextToLinesAndBack) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    std::string back;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"Variant: Cub\nKeep:\n", {"Variant: Cub", "Keep:"}, "Variant: Cub\nKeep:\n"},
      {"a\n\n  b\n", {"a", "", "  b"}, "a\n\n  b\n"},  // blank and indented lines stay
      {"\n", {""}, "\n"},
      {"no line end", {"no line end"}, "no line end\n"},
  };
  for (const Case& c : cases) {
    const MessageDetail detail = DetailLines(c.text);
    EXPECT_EQ(detail.lines, c.lines) << c.text;
    EXPECT_TRUE(detail.summary.empty());
    EXPECT_EQ(DetailText(detail), c.back) << c.text;
  }
}

TEST(MessageDetailTest, SkipLogCountsOverItsEntries) {
  SkipLog log;
  EXPECT_TRUE(log.Detail().empty());
  EXPECT_EQ(DetailText(log.Detail()), "");

  log.Note(FileSystemError("delete", "/sim/a.gau", "read-only"));
  EXPECT_EQ(log.Detail().summary, "1 operation failed.");
  EXPECT_EQ(log.Detail().lines, std::vector<std::string>{"delete /sim/a.gau: read-only"});

  // A second failure turns the summary to the plural, and the lines stay in the order the failures
  // were noted.
  log.Note(FileSystemError("copy", "/sim/b.air", "denied"));
  EXPECT_EQ(DetailText(log.Detail()),
            "2 operations failed.\ndelete /sim/a.gau: read-only\ncopy /sim/b.air: denied\n");
}

}  // namespace
}  // namespace hb
