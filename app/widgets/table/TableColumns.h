#pragma once
// The columns of the task table: the five fixed ones, one per custom field in use and the tags
// column; their widths across a given row width, and what a tap on a header does to the sort.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "state/shell/WorkspaceCells.h"

namespace nolvex {

enum class TableColumnKind { title, scheduled, due, priority, status, field, tags };

struct TableColumn {
  TableColumnKind kind;
  QString label;                   // as written; empty over the tags column
  std::optional<QString> sortKey;  // none: the column cannot be sorted
  double flex = 0;                 // share of the room left by fixed-width columns
  double fixedWidth = 0;           // used when flex is 0
  QString fieldName;               // for field columns
};

struct TableColumnSpan {
  double x;
  double width;
};

class TableColumns {
 public:
  static constexpr double kTagsWidth = 90;
  static constexpr double kSideMargin = 12;

  // Title, Scheduled, Due, Priority, Status, one column per field name in the order given, tags.
  explicit TableColumns(const QStringList& fieldNames);

  const std::vector<TableColumn>& columns() const { return columns_; }
  // Where each column lies in a row of that width, side margins left out.
  std::vector<TableColumnSpan> spans(double rowWidth) const;
  // The column under x, none in the margins.
  std::optional<int> columnAt(double x, double rowWidth) const;

 private:
  std::vector<TableColumn> columns_;
};

// The sort after a tap on the header of that key: the same column flips its direction, another
// column sorts ascending.
TableSort sortAfterTap(const TableSort& current, const QString& key);

// A header's text: the label in upper case, with ▲ or ▼ after it on the sorted column.
QString headerText(const TableColumn& column, const TableSort& sort);

}  // namespace nolvex
