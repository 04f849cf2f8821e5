/*
 * Covers the table helpers: reading a size prompt, squaring up uneven rows, sorting and totalling.
 * A table is a list of string rows whose first row is the header, which sets the width and stays
 * on top when sorting. Numbers are recognised from the cell text each time, so the cells
 * themselves remain strings throughout.
 */
#include <gtest/gtest.h>

#include "models/page/PageTable.h"

namespace nolvex {
namespace {

// value() gives an empty string when a row is too short, where indexing would be out of range.
QStringList column(const PageTable& table, int index) {
  QStringList cells;
  for (const QStringList& row : table) cells.append(row.value(index));
  return cells;
}

TEST(PageTable, SizePrompt) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  // Sizes are columns by rows, capped at 12 and 60, so 20 × 100 becomes 12 by 60. Zero, a
  // four-digit number, a missing side and a full-width digit are refused instead of being
  // adjusted.
  const Case cases[] = {
      {" 2 * 3 ", std::pair{2, 3}}, {"3x4", std::pair{3, 4}}, {"20 × 100", std::pair{12, 60}},
      {"12×60", std::pair{12, 60}}, {"5X1", std::pair{5, 1}}, {"0x5", std::nullopt},
      {"3 by 4", std::nullopt},     {"1234x2", std::nullopt}, {"3x", std::nullopt},
      {"", std::nullopt},           {"３x4", std::nullopt}};
  for (const Case& c : cases) {
    const auto size = parseTableSize(QString::fromUtf8(c.text));
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.text;
    if (size) {
      EXPECT_EQ(size->columns, c.size->first) << c.text;
      EXPECT_EQ(size->rows, c.size->second) << c.text;
    }
  }
  EXPECT_EQ(emptyGrid(3, 2), PageTable({{"", "", ""}, {"", "", ""}}));
}

TEST(PageTable, NormalizedCellsFollowTheHeaderWidth) {
  const PageBlock block{.kind = PageBlockKind::table,
                        .cells = {{"a", "b"}, {"1"}, {"1", "2", "3"}}};
  // The header has two cells, so the one-cell row is padded and the three-cell row loses its last
  // cell.
  EXPECT_EQ(block.normalizedCells(), PageTable({{"a", "b"}, {"1", ""}, {"1", "2"}}));
  EXPECT_EQ(block.rowCount(), 3);
  EXPECT_EQ(block.columnCount(), 2);
  EXPECT_EQ(PageBlock{}.columnCount(), 0);
}

TEST(PageTable, SortsNumbersAsNumbersAndEmptyCellsLast) {
  const PageTable table{{"n"}, {"10"}, {""}, {"9"}};
  // As text "10" would come before "9". Empty cells stay last in both directions, so descending is
  // not simply the ascending result reversed.
  EXPECT_EQ(column(sortTableRows(table, 0, true), 0), QStringList({"n", "9", "10", ""}));
  EXPECT_EQ(column(sortTableRows(table, 0, false), 0), QStringList({"n", "10", "9", ""}));

  const PageTable units{{"w"}, {"$1,200"}, {""}, {"950 kg"}};
  // Currency signs, thousands separators and units are ignored when comparing: 950 comes before
  // 1200.
  EXPECT_EQ(column(sortTableRows(units, 0, true), 0), QStringList({"w", "950 kg", "$1,200", ""}));

  const PageTable names{{"who"}, {"bob"}, {"12"}, {"Alice"}};
  EXPECT_EQ(column(sortTableRows(names, 0, true), 0), QStringList({"who", "12", "Alice", "bob"}));

  const PageTable two{{"h"}, {"b"}};
  EXPECT_EQ(sortTableRows(two, 0, true), two);
  const PageTable three{{"a", "b", "c"}, {"2", "", ""}, {"1", "", ""}};
  // A column index outside the table returns the rows untouched.
  EXPECT_EQ(sortTableRows(three, 5, true), three);
  EXPECT_EQ(sortTableRows(three, -1, true), three);
}

TEST(PageTable, TotalsRow) {
  // Cells that are not numbers are skipped, so 1 + 2.5 gives 3.5 despite "n/a". The first column
  // carries "Total" unless it has a sum of its own, and with no numbers below the header there is
  // no totals row.
  EXPECT_EQ(tableTotalsRow({{"Item", "Cost"}, {"a", "1"}, {"b", "2.5"}, {"c", "n/a"}}),
            QStringList({"Total", "3.5"}));
  EXPECT_EQ(tableTotalsRow({{"n", "x"}, {"1", "a"}, {"2", "b"}}), QStringList({"3", ""}));
  EXPECT_EQ(tableTotalsRow({{"a", "b"}, {"x", "y"}}), std::nullopt);
  EXPECT_EQ(tableTotalsRow({{"a"}}), std::nullopt);
  EXPECT_EQ(tableTotalsRow({{}, {"1"}}), std::nullopt);
  EXPECT_EQ(tableTotalsRow({{"v"}, {"2.25"}}), QStringList({"2.25"}));
  // The sum 1 + 2 prints as "3", but 1.001 is not whole and keeps a decimal after rounding, giving
  // "1.0".
  EXPECT_EQ(tableTotalsRow({{"v"}, {"1.001"}}), QStringList({"1.0"}));
  EXPECT_TRUE(tableTotalsRow({{"v"}, {"1e15"}})->first().endsWith(".0"));
}

}  // namespace
}  // namespace nolvex
