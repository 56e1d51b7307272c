// AircraftListModel: the lines of the aircraft list behind its view, and the filter that narrows
// them. A view row is not a list line once the filter hides some: LineAt maps one to the other,
// and the removal is always given the line.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/variant_place.h"

namespace hb::ui {

// The tooltip text, shared with the Win32 windows.
using forms::VariantPlace;

class AircraftListModel : public QAbstractListModel {
 public:
  explicit AircraftListModel(QObject* parent = nullptr);

  // The tooltip of list line `line`; no tooltips until it is set.
  void SetToolTips(std::function<QString(std::size_t line)> toolTip);

  // Empties the list; the filter stays and applies to the lines that come next.
  void Clear();
  // A new last line. It becomes a row of the view at the next Publish: a view told of each
  // line by itself lays out and repaints once per line, far too often for a large hangar.
  void Append(const std::string& title);
  // Tells the view of the lines appended since the last Publish.
  void Publish();
  bool HasUnpublished() const { return publishedRows_ < rows_.size(); }

  // Shows only the lines whose title holds `text`, letter case ignored as ToLower ignores it;
  // the empty text shows every line. No text (one the code page cannot write) matches no line.
  void SetFilter(std::optional<std::string> text);

  // The list line behind view row `row`.
  std::optional<std::size_t> LineAt(int row) const;
  // The view row of list line `line`, when the filter shows it.
  std::optional<int> RowOf(std::size_t line) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Line {
    QString shown;
    std::string key;  // the title lower-cased, for the filter
  };
  bool Matches(const Line& line) const;

  std::vector<Line> lines_;
  std::vector<std::size_t> rows_;                      // the lines the filter shows, in list order
  std::size_t publishedRows_ = 0;                      // the first rows_ the view knows of
  std::optional<std::string> filter_ = std::string();  // lower-cased
  std::function<QString(std::size_t)> toolTip_;
};

}  // namespace hb::ui
