// TitleList: the lines and the filtered, ordered rows.
#include "controller/title_list.h"

#include <algorithm>

#include "platform/byte_text.h"

namespace hb {

bool TitleList::Matches(const Line& line) const {
  return filter_ && line.key.find(*filter_) != std::string::npos;
}

void TitleList::Clear() {
  lines_.clear();
  rows_.clear();
  keys_.reset();
}

bool TitleList::Append(const std::string& title) {
  lines_.push_back({title, ToLower(title)});
  if (keys_) {
    keys_->push_back(0);  // the least, and last in list order: its row is the last either way
  }
  if (!Matches(lines_.back())) {
    return false;
  }
  rows_.push_back(lines_.size() - 1);
  return true;
}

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
  return "No aircraft title holds the text of the filter box.";
}

bool TitleList::SetFilter(std::optional<std::string> filter) {
  filter = Key(std::move(filter));
  if (filter == filter_) {
    return false;
  }
  filter_ = std::move(filter);
  MakeRows();
  return true;
}

void TitleList::SetOrder(std::optional<std::vector<std::uint64_t>> keys) {
  keys_ = std::move(keys);
  if (keys_) {
    keys_->resize(lines_.size());
  }
  MakeRows();
}

void TitleList::MakeRows() {
  rows_.clear();
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (Matches(lines_[line])) {
      rows_.push_back(line);
    }
  }
  if (keys_) {
    const std::vector<std::uint64_t>& keys = *keys_;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  }
}

std::optional<std::size_t> TitleList::LineAt(std::ptrdiff_t row, std::size_t rowCount) const {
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

}  // namespace hb
