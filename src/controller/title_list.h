// TitleList: the lines of the aircraft list, the filter that narrows them and the order they
// are shown in, for both window sets. A shown row is not a list line once the filter hides some
// or an order moves them: LineAt maps one to the other, and a command is always given the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hb {

// A selection as the window's rows: the rows in order, and the row its caret (the current row)
// goes to, one of them; no caret when no row is selected.
struct RowSelection {
  std::vector<std::size_t> rows;
  std::optional<std::size_t> caret;
};

class TitleList {
 public:
  // Empties the list; the filter stays and applies to the lines that come next, which are shown
  // in list order. The mark of lines (SetMarkedOnly) goes, since it was about these lines.
  void Clear();
  // A new last line; true when the filter shows it (it is then the last row).
  bool Append(const std::string& title);
  // Narrows the list to the lines whose title holds `filter`, letter case ignored as ToLower
  // ignores it. The empty text shows every line; no text at all (typed text the code page cannot
  // write) shows none, since no title can hold it. False when nothing changed.
  bool SetFilter(std::optional<std::string> filter);
  // Whether `filter` would leave the rows as they are: it is the filter already, letter case
  // ignored.
  bool IsFilter(const std::optional<std::string>& filter) const;
  // Narrows the list further, the filter still applying, to the lines `marked` holds true for
  // (the variants with findings; a line past its end is not marked); nothing shows every line
  // the filter lets through. False when nothing changed.
  bool SetMarkedOnly(std::optional<std::vector<bool>> marked);
  bool ShowsMarkedOnly() const { return marked_.has_value(); }
  // Shows the rows in order of `keys`, one per line, the largest first and equal ones in list
  // order; nothing shows them in list order again. The filter still applies.
  void SetOrder(std::optional<std::vector<std::uint64_t>> keys);
  // Whether SetOrder ordered the lines there are.
  bool Ordered() const { return keys_.has_value(); }

  std::size_t LineCount() const { return lines_.size(); }
  const std::string& Title(std::size_t line) const { return lines_[line].title; }
  // The lines the filter shows, in list order or in the order SetOrder gave.
  const std::vector<std::size_t>& Rows() const { return rows_; }
  // The line the window shows in place of its instruction while a filter hides every line;
  // empty otherwise (no filter, a filter that shows some, or no lines at all).
  std::string NoMatchLine() const;

  // The list line behind row `row` of the first `rowCount` rows.
  std::optional<std::size_t> LineAt(std::ptrdiff_t row, std::size_t rowCount) const;
  std::optional<std::size_t> LineAt(std::ptrdiff_t row) const { return LineAt(row, rows_.size()); }
  // The row of list line `line` among the first `rowCount` rows, when the filter shows it.
  std::optional<std::size_t> RowOf(std::size_t line, std::size_t rowCount) const;

  // The list lines behind rows `rows` (in any order) of the first `rowCount` rows, in list
  // order, each once; a row off the list is left out.
  std::vector<std::size_t> LinesAt(const std::vector<std::size_t>& rows,
                                   std::size_t rowCount) const;
  // What stays of a selection of `lines` once the filter has changed: the rows of those lines
  // it still shows among the first `rowCount`. The caret stays on `caretLine` when that is one of
  // them, else goes to the first.
  RowSelection SelectionOf(const std::vector<std::size_t>& lines,
                           std::optional<std::size_t> caretLine, std::size_t rowCount) const;
  // The selection of `lines` in a word: the title of one line, "N variants selected" for more,
  // nothing for none.
  std::string SelectionTitle(const std::vector<std::size_t>& lines) const;

 private:
  struct Line {
    std::string title;
    std::string key;  // the title lower-cased, for the filter
  };
  bool Matches(std::size_t line) const;
  // Makes rows_ again from the lines, the filter and the order.
  void MakeRows();
  static std::optional<std::string> Key(std::optional<std::string> filter);

  std::vector<Line> lines_;
  std::vector<std::size_t> rows_;
  std::optional<std::string> filter_ = std::string();  // lower-cased
  std::optional<std::vector<bool>> marked_;
  std::optional<std::vector<std::uint64_t>> keys_;  // SetOrder's, one per line
};

// Rows in order as runs of neighbours, first and last row of each: a window selects a run at
// once, so selecting every row of a large list takes one call.
std::vector<std::pair<std::size_t, std::size_t>> RowRuns(const std::vector<std::size_t>& rows);

}  // namespace hb
