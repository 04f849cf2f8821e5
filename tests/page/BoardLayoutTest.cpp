/*
 * Covers how a board's frame, artboards and background colour are written and read, and where a
 * new artboard is placed. Absent or incomplete data falls back to defaults or is dropped, whereas
 * a wrong type or broken JSON is a failure. The task row tests show both sides of that: one
 * accessor hides the failure behind the default layout and another hands it on.
 */
#include <gtest/gtest.h>

#include "core/JsonRead.h"
#include "models/board/BoardLayout.h"
#include "models/task/TaskBlockX.h"

namespace nolvex {
namespace {

BoardLayout decodedBoard(const char* text) {
  auto layout = BoardLayout::decode(QString::fromUtf8(text));
  EXPECT_TRUE(layout.ok()) << layout.error().toStdString();
  return layout.valueOr({});
}

TEST(BoardLayout, EncodesOnlyWhatIsSet) {
  EXPECT_FALSE(BoardLayout{}.encode().has_value());
  EXPECT_EQ(BoardLayout{}.copyWith({.backgroundColor = 0xFF101010}).encode(),
            R"({"bg":4279242768})");
  // The name is stored untrimmed and trimmed only for display. A blank name is not written, and
  // its display name counts from the index, so index 2 gives "Artboard 3".
  const BoardLayout layout{
      .frame = {.hidden = true},
      .artboards = {{"a", {0, 0}, false, " Cover "}, {"b", {1, 2}, true, "  "}}};
  EXPECT_EQ(layout.encode(), R"({"f":{"h":true},"a":[{"id":"a","x":0.0,"y":0.0,"n":" Cover "},)"
                             R"({"id":"b","x":1.0,"y":2.0,"l":true}]})");
  EXPECT_EQ(layout.artboards[0].displayName(0), "Cover");
  EXPECT_EQ(layout.artboards[1].displayName(2), "Artboard 3");
}

TEST(BoardLayout, ReadsTheOlderBareFrameAndTheCurrentForm) {
  // Here the crop sits at the root instead of under "f", and the whole object is taken as the
  // frame.
  const BoardLayout bare = decodedBoard(R"({"c":[0,0,100,100]})");
  ASSERT_TRUE(bare.frame.crop.has_value());
  EXPECT_EQ(bare.frame.crop->toRectF(), QRectF(0, 0, 100, 100));
  EXPECT_TRUE(bare.artboards.isEmpty());

  // The second artboard has no id and the third has a null x, so both are dropped without failing
  // the layout.
  const BoardLayout current = decodedBoard(
      R"({"f":{"h":true},"a":[{"id":"a","x":0,"y":0},{"x":1,"y":1},{"id":"c","x":null,"y":1}],"bg":7})");
  EXPECT_TRUE(current.frame.hidden);
  ASSERT_EQ(current.artboards.size(), 1);
  EXPECT_FALSE(current.artboards[0].landscape);
  EXPECT_EQ(current.artboards[0].name, "");
  EXPECT_EQ(current.backgroundColor, 7u);
  for (const char* text : {"", "[1]", "3"}) EXPECT_TRUE(decodedBoard(text).isDefault()) << text;
}

TEST(BoardLayout, UnreadableLayoutsAreFailuresSoArtboardsAreNotReplaced) {
  // A coordinate of the wrong type fails the decode, unlike a null one, which just drops its
  // artboard.
  const auto wrongType =
      BoardLayout::decode(QStringLiteral(R"({"a":[{"id":"a","x":"10","y":0}]})"));
  ASSERT_FALSE(wrongType.ok());
  EXPECT_TRUE(wrongType.error().startsWith(kJsonTypeError));
  EXPECT_TRUE(BoardLayout::decode(QStringLiteral("{")).error().startsWith(kJsonFormatError));
}

// Views draw the default layout for text they cannot read; writers see the failure and keep off.
TEST(BoardLayout, TaskRowsShowTheDefaultForUnreadableTextButWritersSeeTheFailure) {
  TaskBlock row;
  row.boardFrameJson = QStringLiteral(R"({"f":{"h":true},"bg":7})");
  EXPECT_EQ(TaskBlockX::boardLayout(row).backgroundColor, 7u);
  EXPECT_TRUE(TaskBlockX::boardFrame(row).hidden);
  ASSERT_TRUE(TaskBlockX::storedBoardLayout(row));
  for (const std::optional<QString>& text :
       {std::optional<QString>(), std::optional<QString>("{broken"),
        std::optional<QString>(R"({"a":[{"id":"a","x":"10","y":0}]})")}) {
    row.boardFrameJson = text;
    EXPECT_TRUE(TaskBlockX::boardLayout(row).isDefault());
    EXPECT_TRUE(TaskBlockX::boardFrame(row).isDefault());
    // A row without text is not a failure; the two unreadable texts are.
    EXPECT_EQ(TaskBlockX::storedBoardLayout(row).ok(), !text.has_value());
  }
}

TEST(Artboard, NextPositionGoesBelowTheLowestPage) {
  EXPECT_EQ(nextArtboardPosition({}), QPointF(0, 0));
  const Artboard portrait{"a", {0, 0}, false, {}};
  // The new page goes 48 below the bottom edge: 841.89 + 48 = 889.89. With the landscape page
  // added, the lowest edge is 300 + 595.28 = 895.28, which gives y = 943.28, and x is taken from
  // that page.
  EXPECT_EQ(nextArtboardPosition({portrait}), QPointF(0, 889.89));
  const Artboard landscape{"b", {700, 300}, true, {}};
  const QPointF next = nextArtboardPosition({portrait, landscape});
  EXPECT_DOUBLE_EQ(next.x(), 700);
  EXPECT_DOUBLE_EQ(next.y(), 943.28);
  EXPECT_EQ(portrait.copyWith({.landscape = true}).size(), QSizeF(841.89, 595.28));
}

}  // namespace
}  // namespace nolvex
