/*
 * Checks the rules that decide what the moodboard's tool rail shows and does, without building a
 * widget. Small helpers make cards, strings and selection states with fixed values, and the
 * table-driven tests name the failing case through SCOPED_TRACE. Selection rules work in two
 * steps: findRailSelection matches the ids in a state against the board, and its result goes with
 * the same state to the rules for row, tooltip and fit rectangle. The other tests cover layers,
 * titles, rotation, page alignment and the string tools.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "models/board/BoardItemKind.h"
#include "state/board/MoodboardState.h"
#include "widgets/board/MoodboardToolRules.h"

namespace nolvex {
namespace {

// The rectangle runs from (10, 20) to (110, 70) unless a test overwrites it, so expected fit
// values can be worked out by hand. The kind goes in through BoardItemKindX::name, not as the enum
// value.
BoardItem ruleCard(const QString& id, BoardItemKind kind, int z = 0, QString content = {},
                   QString label = {}) {
  BoardItem item;
  item.id = id;
  item.kind = BoardItemKindX::name(kind);
  item.x = 10;
  item.y = 20;
  item.width = 100;
  item.height = 50;
  item.z = z;
  item.content = std::move(content);
  item.label = std::move(label);
  return item;
}

BoardConnection ruleString(const QString& id) {
  BoardConnection connection;
  connection.id = id;
  return connection;
}

MoodboardState selecting(QStringList ids, std::optional<QString> string = {}) {
  MoodboardState state;
  state.selectedItemIds = std::move(ids);
  state.selectedConnectionId = std::move(string);
  return state;
}

TEST(MoodboardToolRulesTest, TheRowAndFitFollowWhatIsFoundOnTheBoard) {
  const BoardItems items = {ruleCard("a", BoardItemKind::note), ruleCard("b", BoardItemKind::note)};
  const BoardConnections strings = {ruleString("s")};
  struct Case {
    const char* name;
    MoodboardState state;
    MoodboardRailRow row;
    QString fit;
    size_t found;
  };
  // A state may name ids that are not on the board. The row then falls back to creation, while the
  // tooltip still says "Fit selection". Two selected ids give the multi-selection row even if just
  // one is found. The last column counts finds.items, which stays empty for a single selected
  // card.
  const Case cases[] = {
      {"nothing", selecting({}), MoodboardRailRow::creation, "Fit everything", 0},
      {"one card", selecting({"a"}), MoodboardRailRow::selection, "Fit selection", 0},
      {"a deleted card", selecting({"gone"}), MoodboardRailRow::creation, "Fit selection", 0},
      {"one of two gone", selecting({"gone", "b"}), MoodboardRailRow::multiSelection,
       "Fit selection", 1},
      {"a string", selecting({}, QStringLiteral("s")), MoodboardRailRow::selection,
       "Fit everything", 0},
      {"a vanished string", selecting({}, QStringLiteral("gone")), MoodboardRailRow::creation,
       "Fit selection", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoodboardRailFinds finds = findRailSelection(c.state, items, strings);
    EXPECT_EQ(railRowFor(c.state, finds), c.row);
    EXPECT_EQ(fitTooltipFor(c.state, finds), c.fit);
    EXPECT_EQ(finds.items.size(), c.found);
  }
}

TEST(MoodboardToolRulesTest, FitTakesTheSelectionTheCardOrEverythingAndNothingOnAnEmptyBoard) {
  BoardItem far = ruleCard("far", BoardItemKind::note);
  far.x = 500;
  far.y = 400;
  const BoardItems items = {ruleCard("a", BoardItemKind::note), far};
  // No strings are passed in, so the selected string "s" below counts as not found.
  const auto rectFor = [&](const MoodboardState& state, const BoardItems& on) {
    return fitRectFor(state, findRailSelection(state, on, {}), on);
  };
  EXPECT_EQ(rectFor(selecting({"far"}), items), QRectF(500, 400, 100, 50));
  EXPECT_EQ(rectFor(selecting({"gone", "far"}), items), QRectF(500, 400, 100, 50));
  // With no card selected the fit covers both: they span x 10 to 600 and y 20 to 450, which gives
  // a width of 590 and a height of 430.
  EXPECT_EQ(rectFor(selecting({}, QStringLiteral("s")), items), QRectF(10, 20, 590, 430));
  EXPECT_EQ(rectFor(selecting({}), {}), std::nullopt);
}

TEST(MoodboardToolRulesTest, LayersPopoverGrowsPerCardUpToItsCap) {
  // The height is 60 plus 40 per card: 7 cards need 340, and 8 would need 380 but stop at 360.
  EXPECT_EQ(layersPopoverHeight(0), 60);
  EXPECT_EQ(layersPopoverHeight(2), 140);
  EXPECT_EQ(layersPopoverHeight(7), 340);
  EXPECT_EQ(layersPopoverHeight(8), 360);
}

TEST(MoodboardToolRulesTest, LayersListTheTopmostCardFirstAndSectionsLast) {
  // section-high has the largest z, 12, yet must come after both cards: sections are ranked among
  // themselves, behind the rest.
  const BoardItems items = {ruleCard("low", BoardItemKind::note, 1),
                            ruleCard("section-low", BoardItemKind::section, 0),
                            ruleCard("top", BoardItemKind::image, 9),
                            ruleCard("section-high", BoardItemKind::section, 12)};
  QStringList order;
  for (const BoardItem& item : layerOrder(items)) order.append(item.id);
  EXPECT_EQ(order, QStringList({"top", "low", "section-high", "section-low"}));
}

TEST(MoodboardToolRulesTest, TitlesComeFromTheLabelOrTheKindAndContent) {
  struct Case {
    BoardItemKind kind;
    QString content;
    QString label;
    QString title;
  };
  // A label that is not blank after trimming wins; otherwise the kind decides. Notes and comments
  // use the first line of the trimmed content, a task ignores its content, and images and files
  // keep what follows the last slash or backslash, whichever comes later.
  const Case cases[] = {
      {BoardItemKind::note, "  first line\nsecond  ", "", "first line"},
      {BoardItemKind::note, "\n  \n", "   ", "Empty note"},
      {BoardItemKind::note, "body", "  Word  ", "Word"},
      {BoardItemKind::comment, "", "", "Empty comment"},
      {BoardItemKind::comment, " why?\nbecause", "", "why?"},
      {BoardItemKind::task, "task-id", "", "Task"},
      {BoardItemKind::section, "", " ", "Section"},
      {BoardItemKind::image, "/home/me/pics/cat.png", "", "cat.png"},
      {BoardItemKind::file, "C:\\Users\\me\\plan.pdf", "", "plan.pdf"},
      {BoardItemKind::file, "mixed/dir\\name.txt", "", "name.txt"},
      {BoardItemKind::link, "https://x.y/a", "", "https://x.y/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.toStdString());
    EXPECT_EQ(_titleFor(ruleCard("id", c.kind, 0, c.content, c.label)), c.title);
  }
}

double radiansOf(double degrees) { return degrees * std::numbers::pi / 180.0; }

TEST(MoodboardToolRulesTest, RotateRightNamesTheAngleInWholeDegreesUnlessItRoundsToNothing) {
  struct Case {
    double degrees;
    QString tooltip;
  };
  // The rounded angle decides whether a number is shown: 0.3 rounds to 0 and drops it, while 7.6
  // shows as 8.
  const Case cases[] = {
      {0, "Rotate right"},         {0.3, "Rotate right"},         {7.4, "Rotate right (7°)"},
      {7.6, "Rotate right (8°)"},  {30, "Rotate right (30°)"},    {345, "Rotate right (345°)"},
      {359.4, "Rotate right (359°)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(rotateRightTooltipFor(radiansOf(c.degrees)), c.tooltip);
  }
  // The step is held in radians, like the angle the tooltip rule takes.
  EXPECT_NEAR(kRailRotateStep, radiansOf(15), 1e-12);
}

TEST(MoodboardToolRulesTest, AlignToPageKeepsTheCard24InsideTheLastPagesEdges) {
  const QRectF portrait(0, 0, 595.28, 841.89);
  const QRectF landscapeAway(1000, -200, 841.89, 595.28);
  struct Case {
    const char* name;
    QRectF page;
    QRectF card;
    QPointF expected;
  };
  // x is held between the page's left + 24 and its right - 24 - card width, and y likewise: "far
  // right" gives 595.28 - 24 - 100. A card too big for that span goes to the left or top margin,
  // as with 600 against 547.28. On the page away from the origin, y 0 already lies between -176
  // and 291.28 and stays.
  const Case cases[] = {
      {"inside stays", portrait, {100, 200, 100, 80}, {100, 200}},
      {"wider than the page less 48", portrait, {300, 300, 600, 80}, {24, 300}},
      {"exactly the page less 48", portrait, {300, 300, 595.28 - 48, 80}, {24, 300}},
      {"left of the page", portrait, {-500, 300, 100, 80}, {24, 300}},
      {"far right", portrait, {5000, 300, 100, 80}, {595.28 - 124, 300}},
      {"above", portrait, {100, -900, 100, 80}, {100, 24}},
      {"far below", portrait, {100, 9000, 100, 80}, {100, 841.89 - 104}},
      {"taller than the page less 48", portrait, {100, 50, 100, 800}, {100, 24}},
      {"a page away from the origin", landscapeAway, {0, 0, 100, 80}, {1024, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardItem item = ruleCard("a", BoardItemKind::note);
    item.x = c.card.x();
    item.y = c.card.y();
    item.width = c.card.width();
    item.height = c.card.height();
    const QPointF at = alignedToPagePosition(item, c.page);
    EXPECT_NEAR(at.x(), c.expected.x(), 1e-9);
    EXPECT_NEAR(at.y(), c.expected.y(), 1e-9);
  }
}

TEST(MoodboardToolRulesTest, ShapeCyclesThroughTheStylesAndNamesThePresentAndNext) {
  struct Case {
    BoardConnectionStyle style;
    BoardConnectionStyle next;
    QString tooltip;
    QString icon;
  };
  // The three styles form a ring, so elbow must lead back to bezier; a new style has to be linked
  // into it.
  const Case cases[] = {
      {BoardConnectionStyle::bezier, BoardConnectionStyle::straight,
       "Shape: bezier — tap for straight", "gesture"},
      {BoardConnectionStyle::straight, BoardConnectionStyle::elbow,
       "Shape: straight — tap for elbow", "horizontal_rule"},
      {BoardConnectionStyle::elbow, BoardConnectionStyle::bezier, "Shape: elbow — tap for bezier",
       "turn_right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tooltip.toStdString());
    EXPECT_EQ(nextConnectionStyle(c.style), c.next);
    EXPECT_EQ(shapeTooltipFor(c.style), c.tooltip);
    EXPECT_EQ(shapeIconFor(c.style), c.icon);
  }
}

TEST(MoodboardToolRulesTest, TheLabelToolRenamesALabelledStringAndNamesABlankOne) {
  // Blankness is judged on the trimmed label, but the tooltip quotes the label as stored, spaces
  // included.
  const std::pair<QString, QString> cases[] = {
      {"", "Name this string"},
      {"   ", "Name this string"},
      {"cites", "Rename \"cites\""},
      {" led to ", "Rename \" led to \""},
  };
  for (const auto& [label, tooltip] : cases) {
    SCOPED_TRACE(label.toStdString());
    BoardConnection string = ruleString("s");
    string.label = label;
    EXPECT_EQ(labelToolTooltipFor(string), tooltip);
  }
}

}  // namespace
}  // namespace nolvex
