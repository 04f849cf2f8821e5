/*
 * Builds the ordered column list once and derives the rest from it: spans() turns the list into
 * positions for a row width, and columnAt() searches those same spans, so layout and hit testing
 * agree. An index into columns() is also the index into spans(). The sort functions compare the
 * key a column carries, not its index.
 */
#include "widgets/table/TableColumns.h"

#include <algorithm>

namespace nolvex {

namespace {

constexpr double kTitleFlex = 4;
constexpr double kOtherFlex = 2;

TableColumn fixed(TableColumnKind kind, const char* label, const char* key, double flex) {
  return TableColumn{kind, QString::fromUtf8(label), QString::fromLatin1(key), flex, 0, {}};
}

}  // namespace

TableColumns::TableColumns(const QStringList& fieldNames) {
  columns_ = {fixed(TableColumnKind::title, "Title", "title", kTitleFlex),
              fixed(TableColumnKind::scheduled, "Scheduled", "start", kOtherFlex),
              fixed(TableColumnKind::due, "Due", "due", kOtherFlex),
              fixed(TableColumnKind::priority, "Priority", "priority", kOtherFlex),
              fixed(TableColumnKind::status, "Status", "state", kOtherFlex)};
  for (const QString& name : fieldNames) {
    // The prefix keeps a custom field apart from a fixed column: a field named "due" sorts under
    // "prop:due", not "due".
    columns_.push_back(TableColumn{TableColumnKind::field, name, QStringLiteral("prop:") + name,
                                   kOtherFlex, 0, name});
  }
  columns_.push_back(TableColumn{TableColumnKind::tags, {}, std::nullopt, 0, kTagsWidth, {}});
}

std::vector<TableColumnSpan> TableColumns::spans(double rowWidth) const {
  double fixedTotal = 0;
  double flexTotal = 0;
  for (const TableColumn& column : columns_) {
    fixedTotal += column.flex > 0 ? 0 : column.fixedWidth;
    flexTotal += column.flex;
  }
  // With no custom fields and a row of 714, 714 - 24 - 90 leaves 600 for a flex total of 12: the
  // title gets 200, the other four 100 each. Rows too narrow leave 0, never a negative width.
  const double room = std::max(0.0, rowWidth - 2 * kSideMargin - fixedTotal);
  std::vector<TableColumnSpan> spans;
  spans.reserve(columns_.size());
  double x = kSideMargin;
  for (const TableColumn& column : columns_) {
    const double width = column.flex > 0 ? room * column.flex / flexTotal : column.fixedWidth;
    spans.push_back({x, width});
    x += width;
  }
  return spans;
}

std::optional<int> TableColumns::columnAt(double x, double rowWidth) const {
  const auto all = spans(rowWidth);
  for (size_t i = 0; i < all.size(); ++i) {
    // The right edge is excluded, so a shared border belongs to the column on its right.
    if (x >= all[i].x && x < all[i].x + all[i].width) return static_cast<int>(i);
  }
  return std::nullopt;
}

TableSort sortAfterTap(const TableSort& current, const QString& key) {
  if (current.column == key) return TableSort{key, !current.ascending};
  return TableSort{key, true};
}

QString headerText(const TableColumn& column, const TableSort& sort) {
  const QString label = column.label.toUpper();
  if (!column.sortKey || *column.sortKey != sort.column) return label;
  return label + (sort.ascending ? QStringLiteral(" ▲") : QStringLiteral(" ▼"));
}

}  // namespace nolvex
