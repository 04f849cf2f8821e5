/*
 * Checks the row layout against a table of cases, each giving a width, the items and where they
 * should land. Every case builds real widgets in a fresh holder, asks for the height at that
 * width, then sets the geometry and compares the positions. Height and placement are checked
 * separately because a layout can get one right and the other wrong.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QWidget>
#include <optional>

#include "widgets/common/FlowLayout.h"

namespace nolvex {
namespace {

constexpr int kGap = 5;

// One widget of a case. The size is set as fixed, so the layout cannot stretch or shrink it and
// the expected rectangle is simply the position plus this size.
struct FlowItem {
  QSize size;
  bool hidden = false;
  // Where the item lands; none for a hidden one, which is never placed.
  std::optional<QPoint> at;
};

// The height is used twice: as the expected answer for the width, and as the height of the
// rectangle the items are then laid out in.
struct FlowCase {
  const char* name;
  int width;
  QList<FlowItem> items;
  int height;
};

// Chips and tiles in rows: each row as full as the width allows, one gap between items and rows.
TEST(FlowLayout, SetsItemsInRowsAndHiddenOnesTakeNoRoom) {
  // In the wrapping case two items take 40 + 5 + 40 = 85, and a third would end at 130, past 100.
  // It starts a row at 20 + 5 = 25, and the total is 25 + 12 = 37. At a width of exactly 85 the
  // two still share a row, so the edge itself counts as inside. An item wider than the row gets no
  // empty row before it.
  const FlowCase cases[] = {
      {"one row", 100, {{{30, 20}, false, QPoint(0, 0)}, {{40, 10}, false, QPoint(35, 0)}}, 20},
      {"wraps when the next item would pass the edge",
       100,
       {{{40, 20}, false, QPoint(0, 0)},
        {{40, 20}, false, QPoint(45, 0)},
        {{40, 12}, false, QPoint(0, 25)}},
       37},
      {"an item just fitting the width stays on its row",
       85,
       {{{40, 20}, false, QPoint(0, 0)}, {{40, 20}, false, QPoint(45, 0)}},
       20},
      {"an item wider than the row starts it alone",
       50,
       {{{80, 20}, false, QPoint(0, 0)}, {{20, 20}, false, QPoint(0, 25)}},
       45},
      {"a hidden item leaves no hole",
       100,
       {{{40, 20}, false, QPoint(0, 0)}, {{40, 20}, true, {}}, {{40, 20}, false, QPoint(45, 0)}},
       20},
      {"a hidden item at the end adds no row",
       90,
       {{{40, 20}, false, QPoint(0, 0)}, {{40, 20}, false, QPoint(45, 0)}, {{40, 30}, true, {}}},
       20},
      {"nothing shown is no height", 100, {{{40, 20}, true, {}}}, 0},
  };
  for (const FlowCase& flowCase : cases) {
    SCOPED_TRACE(flowCase.name);
    // Owns the widgets as their parent, so each case cleans up after itself when the holder leaves
    // scope.
    QWidget holder;
    auto* flow = new FlowLayout(kGap, &holder);
    QList<QWidget*> widgets;
    for (const FlowItem& item : flowCase.items) {
      auto* widget = new QWidget(&holder);
      widget->setFixedSize(item.size);
      // The holder is not shown, so no item is visible on screen. What tells the items apart is
      // their own hidden flag, which is set explicitly either way.
      widget->setHidden(item.hidden);
      flow->addWidget(widget);
      widgets << widget;
    }
    EXPECT_EQ(flow->heightForWidth(flowCase.width), flowCase.height);
    flow->setGeometry(QRect(0, 0, flowCase.width, flowCase.height));
    for (qsizetype i = 0; i < widgets.size(); ++i) {
      // Hidden items have no expected position and are skipped; their effect shows in the height
      // and in where their neighbours land.
      if (const std::optional<QPoint>& at = flowCase.items[i].at) {
        EXPECT_EQ(widgets[i]->geometry(), QRect(*at, flowCase.items[i].size)) << "item " << i;
      }
    }
  }
}

}  // namespace
}  // namespace nolvex
