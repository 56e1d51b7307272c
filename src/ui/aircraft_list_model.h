// AircraftListModel: the aircraft list (the controller's TitleList) as a Qt model for its view.
// A view row is not a list line once the filter hides some: LineAt maps one to the other, and
// the removal is always given the line.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/title_list.h"
#include "removal/variant_place.h"

namespace hb::ui {

// The tooltip text, shared with the Win32 windows.
using hb::VariantPlace;

class AircraftListModel : public QAbstractListModel {
 public:
  explicit AircraftListModel(TitleList& list, QObject* parent = nullptr);

  // The tooltip of list line `line`; no tooltips until it is set.
  void SetToolTips(std::function<QString(std::size_t line)> toolTip);

  // Empties the list; the filter stays and applies to the lines that come next.
  void Clear();
  // A new last line. It becomes a row of the view at the next Publish: a view told of each
  // line by itself lays out and repaints once per line, far too often for a large hangar.
  void Append(const std::string& title);
  // Tells the view of the lines appended since the last Publish.
  void Publish();
  bool HasUnpublished() const { return publishedRows_ < list_.Rows().size(); }

  // Narrows the list as TitleList::SetFilter does.
  void SetFilter(std::optional<std::string> text);
  // Runs `change`, which changes which lines the list shows or their order, and redraws the
  // rows.
  void ChangeRows(const std::function<void()>& change);

  // The list line behind view row `row`.
  std::optional<std::size_t> LineAt(int row) const;
  // The view row of list line `line`, when the filter shows it.
  std::optional<int> RowOf(std::size_t line) const;
  // The list lines behind view rows `rows`, as TitleList::LinesAt gives them.
  std::vector<std::size_t> LinesAt(const std::vector<std::size_t>& rows) const;
  // The view rows that stay of a selection of `lines`, as TitleList::SelectionOf gives them.
  RowSelection SelectionOf(const std::vector<std::size_t>& lines,
                           std::optional<std::size_t> caretLine) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  TitleList& list_;
  std::vector<QString> shown_;     // each line's title as the view shows it
  std::size_t publishedRows_ = 0;  // the first rows the view knows of
  std::function<QString(std::size_t)> toolTip_;
};

}  // namespace hb::ui
