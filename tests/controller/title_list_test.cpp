// TitleList: the one filter rule of both window sets, and rows that lead back to their lines.
#include "controller/title_list.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

namespace hb {
namespace {

TEST(TitleListTest, TheFilterShowsATitleThatHoldsItsText) {
  struct Case {
    std::optional<std::string> filter;
    std::string title;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"", "Cub Blue", true},             // an empty box shows everything
      {std::nullopt, "Cub Blue", false},  // typed text the code page cannot write
      {std::nullopt, "", false},
      {"cub", "Cub Blue", true},
      {"CUB BL", "cub blue", true},
      {"blue", "Cub Blue", true},
      {"cubb", "Cub Blue", false},
      {"\xc9", "\xe9t\xe9", false},  // only A to Z have a case of their own
      {"\xe9t", "\xe9t\xe9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter ? "'" + *c.filter + "' on '" + c.title + "'" : "none on " + c.title);
    // Set before the line comes and after it is there: both ways agree.
    TitleList before;
    before.SetFilter(c.filter);
    EXPECT_EQ(before.Append(c.title), c.shown);
    TitleList after;
    after.Append(c.title);
    after.SetFilter(c.filter);
    EXPECT_EQ(after.Rows().size(), c.shown ? 1U : 0U);
  }
}

TEST(TitleListTest, RowsLeadToTheirLinesAndTheFilterOutlivesAClear) {
  TitleList list;
  for (const char* title : {"Cub Blue", "Jet", "Cub Red"}) {
    list.Append(title);
  }
  EXPECT_TRUE(list.SetFilter("cub"));
  EXPECT_FALSE(list.SetFilter("CUB"));
  EXPECT_TRUE(list.IsFilter("Cub"));
  EXPECT_EQ(list.LineAt(1), std::optional<std::size_t>(2));
  EXPECT_EQ(list.LineAt(2), std::nullopt);
  EXPECT_EQ(list.LineAt(-1), std::nullopt);
  EXPECT_EQ(list.RowOf(2, 2), std::optional<std::size_t>(1));
  EXPECT_EQ(list.RowOf(1, 2), std::nullopt);  // Jet is hidden
  EXPECT_EQ(list.RowOf(2, 1), std::nullopt);  // not yet among the rows a view knows of

  list.Clear();
  list.Append("Jet");
  EXPECT_TRUE(list.Rows().empty());
  list.Append("Cub Green");
  EXPECT_EQ(list.Rows(), std::vector<std::size_t>{1});
  EXPECT_EQ(list.Title(1), "Cub Green");
}

// What the windows keep of a selection when the filter changes: the selected lines it still
// shows, the caret on its line when that stays, on the first of them otherwise.
TEST(TitleListTest, AFilterKeepsTheSelectedLinesItShows) {
  TitleList list;
  for (const char* title : {"Cub Blue", "Jet", "Cub Red", "Jet Two", "Cub Green"}) {
    list.Append(title);
  }
  struct Case {
    const char* filter;
    std::vector<std::size_t> selected;
    std::optional<std::size_t> caretLine;
    std::vector<std::size_t> rows;
    std::optional<std::size_t> caret;
  };
  const std::vector<Case> cases = {
      {"cub", {2}, 2, {1}, 1},                  // one line, as the window always kept it
      {"cub", {4, 0, 1, 2}, 4, {0, 1, 2}, 2},   // Jet goes; the caret stays on its line
      {"cub", {0, 1, 2}, 1, {0, 1}, 0},         // the caret's line is hidden: the first kept
      {"jet", {0, 2, 4}, 0, {}, std::nullopt},  // none of them shown: nothing selected
      {"", {3, 1}, std::nullopt, {1, 3}, 1},    // in row order, whatever order they came in
      {"cub", {}, 0, {}, std::nullopt},         // a caret alone selects nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.filter + "', " + std::to_string(c.selected.size()) +
                 " selected");
    list.SetFilter(c.filter);
    const RowSelection kept = list.SelectionOf(c.selected, c.caretLine, list.Rows().size());
    EXPECT_EQ(kept.rows, c.rows);
    EXPECT_EQ(kept.caret, c.caret);
  }

  // Ctrl+A selects every row the filter shows: exactly the lines it shows. A view that knows
  // fewer rows, or rows named twice, give no line it does not show.
  list.SetFilter("cub");
  EXPECT_EQ(list.LinesAt({0, 1, 2}, 3), (std::vector<std::size_t>{0, 2, 4}));
  EXPECT_EQ(list.LinesAt({2, 0, 2, 7}, 3), (std::vector<std::size_t>{0, 4}));
  EXPECT_EQ(list.LinesAt({0, 1, 2}, 2), (std::vector<std::size_t>{0, 2}));
}

TEST(TitleListTest, ASelectionIsNamedByItsTitleOrItsCount) {
  TitleList list;
  for (const char* title : {"Cub Blue", "Jet", "Cub Red"}) {
    list.Append(title);
  }
  EXPECT_EQ(list.SelectionTitle({}), "");
  EXPECT_EQ(list.SelectionTitle({1}), "Jet");
  EXPECT_EQ(list.SelectionTitle({0, 2}), "2 variants selected");
  EXPECT_EQ(list.SelectionTitle({0, 1, 2}), "3 variants selected");
}

TEST(TitleListTest, RowsGoToAWindowAsRunsOfNeighbours) {
  using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(RowRuns({}), Runs{});
  EXPECT_EQ(RowRuns({4}), (Runs{{4, 4}}));
  EXPECT_EQ(RowRuns({0, 1, 2, 5, 7, 8}), (Runs{{0, 2}, {5, 5}, {7, 8}}));
}

// An order puts the largest key first and equal keys in list order; the filter still narrows
// it, and each row still leads to its line and back.
TEST(TitleListTest, AnOrderMovesTheRowsAndTheFilterStillApplies) {
  TitleList list;
  for (const char* title : {"Cub Blue", "Jet", "Cub Red", "Cub Green"}) {
    list.Append(title);
  }
  list.SetOrder(std::vector<std::uint64_t>{10, 30, 20, 20});
  EXPECT_TRUE(list.Ordered());
  EXPECT_EQ(list.Rows(), (std::vector<std::size_t>{1, 2, 3, 0}));
  EXPECT_EQ(list.RowOf(0, 4), std::optional<std::size_t>(3));
  EXPECT_EQ(list.RowOf(0, 3), std::nullopt);
  EXPECT_EQ(list.LineAt(0), std::optional<std::size_t>(1));
  list.SetFilter("cub");
  EXPECT_EQ(list.Rows(), (std::vector<std::size_t>{2, 3, 0}));
  EXPECT_EQ(list.RowOf(1, 3), std::nullopt);
  list.SetFilter("");
  list.SetOrder(std::nullopt);
  EXPECT_EQ(list.Rows(), (std::vector<std::size_t>{0, 1, 2, 3}));

  // A build starts again in list order.
  list.SetOrder(std::vector<std::uint64_t>{1, 2, 3, 4});
  list.Clear();
  EXPECT_FALSE(list.Ordered());
  list.Append("Jet");
  list.Append("Cub");
  EXPECT_EQ(list.Rows(), (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace hb
