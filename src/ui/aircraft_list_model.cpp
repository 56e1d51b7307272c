// AircraftListModel: the view's rows of the list, published in batches, and the tooltips.
#include "ui/aircraft_list_model.h"

#include "ui/qt_text.h"

namespace hb::ui {

AircraftListModel::AircraftListModel(TitleList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {}

void AircraftListModel::SetToolTips(std::function<QString(std::size_t)> toolTip) {
  toolTip_ = std::move(toolTip);
}

void AircraftListModel::Clear() {
  beginResetModel();
  list_.Clear();
  shown_.clear();
  publishedRows_ = 0;
  endResetModel();
}

// shown_ gets an entry for each line, hidden by the filter or not, because data() indexes it by
// line and not by row.
void AircraftListModel::Append(const std::string& title) {
  shown_.push_back(ShownText(title));
  list_.Append(title);
}

void AircraftListModel::Publish() {
  if (!HasUnpublished()) {
    return;
  }
  // Qt wants the first and last new row, both inclusive: with 3 rows published and 5 in the list,
  // rows 3 to 4. The check above keeps the last from falling below the first.
  beginInsertRows(QModelIndex(), static_cast<int>(publishedRows_),
                  static_cast<int>(list_.Rows().size() - 1));
  publishedRows_ = list_.Rows().size();
  endInsertRows();
}

void AircraftListModel::SetFilter(std::optional<std::string> text) {
  // A reset costs the view its selection and current row, so an unchanged filter must not cause
  // one.
  if (list_.IsFilter(text)) {
    return;
  }
  beginResetModel();
  list_.SetFilter(std::move(text));
  // The view reads all rows anew after a reset, so lines still waiting for Publish are published
  // with it.
  publishedRows_ = list_.Rows().size();
  endResetModel();
}

void AircraftListModel::Reorder(const std::function<void()>& reorder) {
  beginResetModel();
  // Runs inside the reset, so it must not call back into a method here that begins a change of its
  // own.
  reorder();
  publishedRows_ = list_.Rows().size();
  endResetModel();
}

std::optional<std::size_t> AircraftListModel::LineAt(int row) const {
  return list_.LineAt(row, publishedRows_);
}

std::optional<int> AircraftListModel::RowOf(std::size_t line) const {
  const std::optional<std::size_t> row = list_.RowOf(line, publishedRows_);
  if (!row) {
    return std::nullopt;
  }
  return static_cast<int>(*row);
}

int AircraftListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row of this flat list, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(publishedRows_);
}

QVariant AircraftListModel::data(const QModelIndex& index, int role) const {
  const std::optional<std::size_t> line = LineAt(index.row());
  if (!index.isValid() || !line) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return shown_[*line];
  }
  // Calling an empty std::function throws, hence the test of toolTip_.
  if (role == Qt::ToolTipRole && toolTip_) {
    return toolTip_(*line);
  }
  return {};
}

}  // namespace hb::ui
