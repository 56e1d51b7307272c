// AircraftListModel: the lines, the filtered rows and the tooltips.
#include "ui/aircraft_list_model.h"

#include <algorithm>

#include "platform/byte_text.h"
#include "ui/qt_text.h"

namespace hb::ui {

// Keeps each title in two forms, as shown and lower-cased, with rows_ holding the ascending
// indices of the lines that match the filter. Append extends rows_ at once, but rowCount, LineAt
// and RowOf go no further than publishedRows_, so the view and the model agree until Publish
// raises that count. Clear and SetFilter replace the rows inside a model reset instead.
AircraftListModel::AircraftListModel(QObject* parent) : QAbstractListModel(parent) {}

void AircraftListModel::SetToolTips(std::function<QString(std::size_t)> toolTip) {
  toolTip_ = std::move(toolTip);
}

void AircraftListModel::Clear() {
  beginResetModel();
  lines_.clear();
  rows_.clear();
  publishedRows_ = 0;
  endResetModel();
}

void AircraftListModel::Append(const std::string& title) {
  lines_.push_back({ShownText(title), ToLower(title)});
  if (Matches(lines_.back())) {
    rows_.push_back(lines_.size() - 1);
  }
}

void AircraftListModel::Publish() {
  if (!HasUnpublished()) {
    return;
  }
  // Both ends are inclusive: with 3 rows published and 5 in rows_, this announces rows 3 to 4.
  beginInsertRows(QModelIndex(), static_cast<int>(publishedRows_),
                  static_cast<int>(rows_.size() - 1));
  publishedRows_ = rows_.size();
  endInsertRows();
}

bool AircraftListModel::Matches(const Line& line) const {
  // An empty filter is found at position 0 of every key.
  return filter_ && line.key.find(*filter_) != std::string::npos;
}

void AircraftListModel::SetFilter(std::optional<std::string> text) {
  if (text) {
    *text = ToLower(*text);
  }
  // Compared after lower-casing, so a change of case alone does not reset the view and lose its
  // selection.
  if (text == filter_) {
    return;
  }
  beginResetModel();
  filter_ = std::move(text);
  rows_.clear();
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (Matches(lines_[line])) {
      rows_.push_back(line);
    }
  }
  // The reset makes the view read everything again, so lines still waiting for Publish count as
  // published too.
  publishedRows_ = rows_.size();
  endResetModel();
}

std::optional<std::size_t> AircraftListModel::LineAt(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= publishedRows_) {
    return std::nullopt;
  }
  return rows_[static_cast<std::size_t>(row)];
}

std::optional<int> AircraftListModel::RowOf(std::size_t line) const {
  const auto end = rows_.begin() + static_cast<std::ptrdiff_t>(publishedRows_);
  const auto found = std::lower_bound(rows_.begin(), end, line);
  if (found == end || *found != line) {
    return std::nullopt;
  }
  return static_cast<int>(found - rows_.begin());
}

int AircraftListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(publishedRows_);
}

QVariant AircraftListModel::data(const QModelIndex& index, int role) const {
  const std::optional<std::size_t> line = LineAt(index.row());
  if (!index.isValid() || !line) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return lines_[*line].shown;
  }
  if (role == Qt::ToolTipRole && toolTip_) {
    return toolTip_(*line);
  }
  return {};
}

}  // namespace hb::ui
