// TitleList: the lines and the filtered, ordered rows.
#include "controller/title_list.h"

#include <algorithm>

#include "platform/byte_text.h"

namespace hb {

bool TitleList::Matches(std::size_t line) const {
  // Marks may be fewer than the lines, as when lines are appended after the marks were set; the
  // length test comes first to keep the index in range.
  if (marked_ && (line >= marked_->size() || !(*marked_)[line])) {
    return false;
  }
  // An empty filter is found at position 0 of any key and so passes every line; an absent one
  // fails the first test and passes none.
  return filter_ && lines_[line].key.find(*filter_) != std::string::npos;
}

void TitleList::Clear() {
  lines_.clear();
  rows_.clear();
  marked_.reset();
  // With the keys gone Ordered is false, which is how SelectionController::ApplyOrder knows that a
  // refilled list needs sorting again.
  keys_.reset();
}

bool TitleList::Append(const std::string& title) {
  lines_.push_back({title, ToLower(title)});
  if (keys_) {
    keys_->push_back(0);  // the least, and last in list order: its row is the last either way
  }
  if (!Matches(lines_.size() - 1)) {
    return false;
  }
  rows_.push_back(lines_.size() - 1);
  return true;
}

// Folds the filter the way Append folds titles, so a plain find ignores case: "CESSNA" becomes
// "cessna" and is found in the key of "Cessna 172".
std::optional<std::string> TitleList::Key(std::optional<std::string> filter) {
  if (filter) {
    *filter = ToLower(*filter);
  }
  return filter;
}

bool TitleList::IsFilter(const std::optional<std::string>& filter) const {
  return Key(filter) == filter_;
}

std::string TitleList::NoMatchLine() const {
  if (lines_.empty() || !rows_.empty()) {
    return {};
  }
  if (marked_) {
    // An absent filter takes the second text, as typed text does; just the empty filter leaves the
    // marks as the sole reason for an empty list.
    return filter_ && filter_->empty()
               ? "No aircraft has findings."
               : "No aircraft with findings has a title holding the text of the filter box.";
  }
  return "No aircraft title holds the text of the filter box.";
}

bool TitleList::SetFilter(std::optional<std::string> filter) {
  // Folded before the comparison, so going from "boe" to "Boe" returns false and the rows are not
  // made again.
  filter = Key(std::move(filter));
  if (filter == filter_) {
    return false;
  }
  filter_ = std::move(filter);
  MakeRows();
  return true;
}

bool TitleList::SetMarkedOnly(std::optional<std::vector<bool>> marked) {
  if (marked == marked_) {
    return false;
  }
  marked_ = std::move(marked);
  MakeRows();
  return true;
}

void TitleList::SetOrder(std::optional<std::vector<std::uint64_t>> keys) {
  keys_ = std::move(keys);
  if (keys_) {
    // The sort indexes the keys by line, so there must be one for each: missing ones become 0 and
    // sort last, surplus ones are cut.
    keys_->resize(lines_.size());
  }
  MakeRows();
}

void TitleList::MakeRows() {
  rows_.clear();
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (Matches(line)) {
      rows_.push_back(line);
    }
  }
  if (keys_) {
    const std::vector<std::uint64_t>& keys = *keys_;
    // The rows go in ascending and the sort is stable, so equal keys stay in list order: keys {5,
    // 9, 5} give rows 1, 0, 2.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  }
}

std::optional<std::size_t> TitleList::LineAt(std::ptrdiff_t row, std::size_t rowCount) const {
  // The smaller count is the bound, so a window holding 10 rows gets nothing for row 10 even when
  // rows_ has 12. The sign is tested before the cast, which would turn -1 into a huge number.
  if (row < 0 || static_cast<std::size_t>(row) >= std::min(rowCount, rows_.size())) {
    return std::nullopt;
  }
  return rows_[static_cast<std::size_t>(row)];
}

std::optional<std::size_t> TitleList::RowOf(std::size_t line, std::size_t rowCount) const {
  const auto end = rows_.begin() + static_cast<std::ptrdiff_t>(std::min(rowCount, rows_.size()));
  // In list order the rows are ascending; in another, each is looked at.
  const auto found =
      keys_ ? std::find(rows_.begin(), end, line) : std::lower_bound(rows_.begin(), end, line);
  if (found == end || *found != line) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - rows_.begin());
}

std::vector<std::size_t> TitleList::LinesAt(const std::vector<std::size_t>& rows,
                                            std::size_t rowCount) const {
  std::vector<std::size_t> lines;
  lines.reserve(rows.size());
  for (const std::size_t row : rows) {
    if (const std::optional<std::size_t> line =
            LineAt(static_cast<std::ptrdiff_t>(row), rowCount)) {
      lines.push_back(*line);
    }
  }
  // unique removes only neighbouring duplicates, so the sort has to come first.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

RowSelection TitleList::SelectionOf(const std::vector<std::size_t>& lines,
                                    std::optional<std::size_t> caretLine,
                                    std::size_t rowCount) const {
  RowSelection selection;
  // Sorted by another order than the list's, RowOf looks at every row: one map of them instead.
  constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
  std::vector<std::size_t> rowOfLine;
  // The map costs one pass over the rows where RowOf would make one for each line. In list order
  // RowOf is a binary search and needs no map, nor does a single line.
  if (keys_ && lines.size() > 1) {
    rowOfLine.assign(lines_.size(), kNoRow);
    const std::size_t shown = std::min(rowCount, rows_.size());
    for (std::size_t row = 0; row < shown; ++row) {
      rowOfLine[rows_[row]] = row;
    }
  }
  for (const std::size_t line : lines) {
    std::optional<std::size_t> row;
    // Empty means that no map was made.
    if (rowOfLine.empty()) {
      row = RowOf(line, rowCount);
    } else if (line < rowOfLine.size() && rowOfLine[line] != kNoRow) {
      row = rowOfLine[line];
    }
    if (row) {
      selection.rows.push_back(*row);
      if (caretLine == line) {
        selection.caret = row;
      }
    }
  }
  // Lines in list order can have rows in any order once keys apply, so the rows are sorted here,
  // before the caret falls back to the first of them.
  std::sort(selection.rows.begin(), selection.rows.end());
  selection.rows.erase(std::unique(selection.rows.begin(), selection.rows.end()),
                       selection.rows.end());
  if (!selection.caret && !selection.rows.empty()) {
    selection.caret = selection.rows.front();
  }
  return selection;
}

std::string TitleList::SelectionTitle(const std::vector<std::size_t>& lines) const {
  if (lines.size() == 1) {
    return Title(lines.front());
  }
  if (lines.empty()) {
    return {};
  }
  return std::to_string(lines.size()) + " variants selected";
}

// Expects ascending rows without duplicates: {2, 3, 4, 7} gives (2, 4) and (7, 7), while a
// repeated row would start a run of its own.
std::vector<std::pair<std::size_t, std::size_t>> RowRuns(const std::vector<std::size_t>& rows) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (const std::size_t row : rows) {
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  return runs;
}

}  // namespace hb
