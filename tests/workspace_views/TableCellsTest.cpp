/*
 * Checks the texts the task table shows and the columns they sit in. Fixed columns format a task's
 * own fields; custom fields go through a parser that picks a look from the property kind and falls
 * back to plain text when the value does not fit. The column model then places fixed, custom and
 * tag columns across a width, maps a position back to a column and decides what a header tap does
 * to the sort.
 */
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "widgets/table/TableCellTexts.h"
#include "widgets/table/TableColumns.h"

namespace nolvex {
namespace {

using Look = FieldCell::Look;
using testing::taskValue;

TEST(TableCells, FixedColumnTexts) {
  // One task is changed step by step, so later checks build on the values set above them.
  TaskBlock task = taskValue("   ", QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
  EXPECT_EQ(TableCellTexts::title(task), "Untitled");
  task.title = "  Write report ";
  EXPECT_EQ(TableCellTexts::title(task), "Write report");
  EXPECT_EQ(TableCellTexts::scheduled(task), "Mar 5");
  EXPECT_EQ(TableCellTexts::due(task), "—");
  task.dueAt = QDateTime(QDate(2025, 3, 7), QTime(17, 0));
  EXPECT_EQ(TableCellTexts::due(task), "Mar 7");
  // The flag wins over the start date, which the task still has.
  task.unscheduled = true;
  EXPECT_EQ(TableCellTexts::scheduled(task), "Unscheduled");
  EXPECT_EQ(TableCellTexts::priority(TaskPriority::none), "—");
  EXPECT_EQ(TableCellTexts::priority(TaskPriority::anyhow), "Anyhow — no matter what");
  EXPECT_EQ(TableCellTexts::tags(task), "");
  task.tagsJson = R"(["home","work"])";
  EXPECT_EQ(TableCellTexts::tags(task), "#home #work");
}

// Values are trimmed before they are parsed. A blank gives a default cell whatever its kind
// promises, and a relation needs exactly one link: two links in a value show it as raw text, and a
// link without a name reads "untitled".
TEST(TableCells, FieldValuesShowByKindOrElseAsText) {
  struct Case {
    const char* value;
    PropertyKind kind;
    FieldCell expected;
  };
  const std::vector<Case> cases{
      {"  ", PropertyKind::number, {}},
      {" 42.5 ", PropertyKind::number, {Look::number, "42.5"}},
      {"lots", PropertyKind::number, {Look::text, "lots"}},
      {"2025-03-04", PropertyKind::date, {Look::date, "Mar 4"}},
      {"2025-03-04T09:30", PropertyKind::date, {Look::date, "Mar 4"}},
      {"soon", PropertyKind::date, {Look::text, "soon"}},
      {"Yes", PropertyKind::checkbox, {Look::checkbox, "", true}},
      {"todo", PropertyKind::checkbox, {Look::checkbox, "", false}},
      {"maybe", PropertyKind::checkbox, {Look::text, "maybe"}},
      {" draft ", PropertyKind::select, {Look::pill, "draft"}},
      {"https://example.org", PropertyKind::url, {Look::link, "https://example.org"}},
      {"@[Plan](abc)", PropertyKind::relation, {Look::relation, "Plan"}},
      {"@[](abc)", PropertyKind::relation, {Look::relation, "untitled"}},
      {"@[A](a) @[B](b)", PropertyKind::relation, {Look::text, "@[A](a) @[B](b)"}},
      {"plain", PropertyKind::text, {Look::text, "plain"}},
  };
  for (const Case& c : cases) {
    // The literals are UTF-8 bytes, so they are decoded explicitly; the raw value labels a
    // failure.
    EXPECT_EQ(fieldCell(QString::fromUtf8(c.value), c.kind), c.expected) << c.value;
  }
}

TEST(TableColumns, FixedColumnsThenFieldsThenTags) {
  const TableColumns columns(QStringList{"hours", "mood"});
  const auto& all = columns.columns();
  // Five fixed columns, two fields and the tags make eight, so the first field has index 5. The
  // indexes below are only valid if this holds.
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0].sortKey, "title");
  EXPECT_EQ(all[1].sortKey, "start");
  EXPECT_EQ(all[5].sortKey, "prop:hours");
  EXPECT_EQ(all[6].label, "mood");
  // The tags column has no sort key, so it cannot be sorted by.
  EXPECT_FALSE(all[7].sortKey);

  // 4 + 2 × 6 = 16 shares of what the margins and the 90-pixel tags column leave.
  const auto spans = columns.spans(24 + 90 + 1600);
  EXPECT_DOUBLE_EQ(spans[0].x, 12);
  EXPECT_DOUBLE_EQ(spans[0].width, 400);
  EXPECT_DOUBLE_EQ(spans[1].x, 412);
  EXPECT_DOUBLE_EQ(spans[6].width, 200);
  EXPECT_DOUBLE_EQ(spans[7].x, 12 + 1600);
  EXPECT_DOUBLE_EQ(spans[7].width, 90);
  // The title begins at 12 and the tags at 1612, so 13 and 1650 fall inside them, while 5 is in
  // the left margin and belongs to no column.
  EXPECT_EQ(columns.columnAt(13, 1714), 0);
  EXPECT_EQ(columns.columnAt(1650, 1714), 7);
  EXPECT_FALSE(columns.columnAt(5, 1714));
}

// Tapping the column already sorted by reverses it. Another column starts ascending, even when the
// previous sort was descending.
TEST(TableColumns, HeaderTapsFlipOrStartAscending) {
  const TableSort start{"start", true};
  EXPECT_EQ(sortAfterTap(start, "due"), (TableSort{"due", true}));
  EXPECT_EQ(sortAfterTap(sortAfterTap(start, "due"), "due"), (TableSort{"due", false}));
  EXPECT_EQ(sortAfterTap(TableSort{"title", false}, "priority"), (TableSort{"priority", true}));

  // The braces matter: with parentheses this line would declare a function.
  const TableColumns columns{QStringList()};
  EXPECT_EQ(headerText(columns.columns()[1], start), "SCHEDULED ▲");
  EXPECT_EQ(headerText(columns.columns()[1], TableSort{"start", false}), "SCHEDULED ▼");
  EXPECT_EQ(headerText(columns.columns()[0], start), "TITLE");
}

}  // namespace
}  // namespace nolvex
