/*
 * Runs the tools that resize, move, recolour, relabel, raise and connect board cards, and checks
 * both the reply sentence and the stored row. The two can differ on purpose: a reply quotes the
 * requested numbers rounded, while the row keeps the exact or limited value. Cards are set up
 * directly through the BoardStore, so each test starts from a known size and place before the tool
 * under test is called. Refused calls are followed by a look at the row or the connections to see
 * that nothing changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "models/board/BoardItemKind.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

class BoardFamilyToolsTest : public testing::ToolFixture {
 protected:
  // A card of the kind on the moodboard at exactly (x, y) with exactly that size.
  BoardItem card(BoardItemKind kind, double x = 100, double y = 100, double width = 200,
                 double height = 100) {
    BoardStore& boards = repository()->boards();
    const BoardItem made = boards.addBoardItem(QPointF(x, y), std::nullopt, kind).value();
    EXPECT_TRUE(boards.resizeBoardItem(made.id, QSizeF(width, height), kind));
    // The move comes last, so the card ends at (x, y) whatever the earlier steps did to its place.
    EXPECT_TRUE(boards.moveBoardItem(made.id, QPointF(x, y)));
    // Reads the row again, because made still holds the values from before the resize and the
    // move.
    return stored(made.id);
  }
  // The first value() unwraps the query result and the second the card, which may be absent, so
  // the id must belong to an existing card.
  BoardItem stored(const QString& id) { return db().getBoardItem(id).value().value(); }
  BoardConnections connections() { return db().getBoardConnections().value(); }
};

TEST_F(BoardFamilyToolsTest, ResizingKeepsTheKindsSmallestSizeAndATurnedCardsCentre) {
  // The stored size and the answer are separate fields because the reply names the requested size
  // even where the kind's minimum was stored, as with 10×10 kept as 96×64.
  struct Case {
    BoardItemKind kind;
    double angle;
    Json width, height;
    QSizeF storedSize;
    QPointF storedAt;
    const char* answer;
  };
  // Each card starts as 200×100 at (100, 100), so its centre is (200, 150). An unturned card keeps
  // its top left corner. A turned one keeps its centre: at 300×150 the corner moves to (200 - 150,
  // 150 - 75) = (50, 75). The last row shows that a number may arrive as text and that 99.5 is
  // stored exactly but reported as 100.
  const Case cases[] = {
      {BoardItemKind::note, 0, 10, 10, {96, 64}, {100, 100}, "Resized the card to 10×10."},
      {BoardItemKind::section, 0, 200, 100, {200, 120}, {100, 100}, "Resized the card to 200×100."},
      {BoardItemKind::note, 0, 300, 150, {300, 150}, {100, 100}, "Resized the card to 300×150."},
      {BoardItemKind::note, 30, 300, 150, {300, 150}, {50, 75}, "Resized the card to 300×150."},
      {BoardItemKind::note, -90, 300, 150, {300, 150}, {50, 75}, "Resized the card to 300×150."},
      {BoardItemKind::note,
       0,
       "250",
       99.5,
       {250, 99.5},
       {100, 100},
       "Resized the card to 250×100."},
  };
  for (const Case& c : cases) {
    const BoardItem made = card(c.kind);
    if (c.angle != 0) {
      ASSERT_TRUE(repository()->boards().rotateBoardItem(made.id, c.angle));
    }
    const auto reply =
        call("resize_board_item",
             Json{{"itemId", toUtf8(made.id)}, {"width", c.width}, {"height", c.height}});
    EXPECT_EQ(reply.text, c.answer);
    const BoardItem after = stored(made.id);
    EXPECT_EQ(QSizeF(after.width, after.height), c.storedSize) << c.answer << " " << c.angle;
    EXPECT_EQ(QPointF(after.x, after.y), c.storedAt) << c.answer << " " << c.angle;
    repository()->boards().deleteBoardItem(made.id);
  }
}

TEST_F(BoardFamilyToolsTest, RefusesBadNumbersAndUnknownCardsFirst) {
  const BoardItem made = card(BoardItemKind::note);
  struct Case {
    const char* tool;
    Json arguments;
    const char* refusal;
  };
  // Several rows also carry a valid number, such as a height of 5 or an x of 1, which must not be
  // written when its partner is missing or bad. Text is accepted for a number elsewhere, but "nan"
  // is refused like any word.
  const Case cases[] = {
      {"resize_board_item",
       {{"itemId", toUtf8(made.id)}, {"width", "wide"}, {"height", 5}},
       "\"width\" is required and must be a number"},
      {"resize_board_item",
       {{"itemId", toUtf8(made.id)}, {"width", "nan"}, {"height", 5}},
       "\"width\" is required and must be a number"},
      {"move_board_item",
       {{"itemId", toUtf8(made.id)}, {"x", 1}},
       "\"y\" is required and must be a number"},
      // The card is looked up before any number is read.
      {"move_board_item",
       {{"itemId", "x"}, {"x", "wide"}},
       "No board card with id \"x\". Use get_board to find one."},
      {"set_board_item_color",
       {{"itemId", "x"}, {"color", "red"}},
       "No board card with id \"x\". Use get_board to find one."},
      {"set_board_item_text",
       {{"itemId", toUtf8(made.id)}},
       "Pass \"content\" and/or \"label\" — nothing to change."},
  };
  for (const Case& c : cases) {
    const auto reply = call(c.tool, c.arguments);
    EXPECT_TRUE(reply.isError) << c.refusal;
    EXPECT_EQ(reply.text, c.refusal);
  }
  // Checked once after all the refusals, since none of them may have touched the card.
  const BoardItem after = stored(made.id);
  EXPECT_EQ(QSizeF(after.width, after.height), QSizeF(200, 100));
  EXPECT_EQ(QPointF(after.x, after.y), QPointF(100, 100));
}

TEST_F(BoardFamilyToolsTest, MovesAnywhereAndWritesWholeNumbersWithoutOverflow) {
  const BoardItem made = card(BoardItemKind::note);
  // The reply rounds halves away from zero, so 12.5 becomes 13 and -12.5 becomes -13, while the
  // row keeps the fractions.
  EXPECT_EQ(
      call("move_board_item", Json{{"itemId", toUtf8(made.id)}, {"x", 12.5}, {"y", -12.5}}).text,
      "Moved the card to (13, -13).");
  EXPECT_EQ(QPointF(stored(made.id).x, stored(made.id).y), QPointF(12.5, -12.5));

  // -0.2 rounds to zero and must be written as 0, without a minus sign.
  EXPECT_EQ(
      call("move_board_item", Json{{"itemId", toUtf8(made.id)}, {"x", -0.2}, {"y", 0.5}}).text,
      "Moved the card to (0, 1).");

  // 1e300 is far outside every built-in integer type, so the reply has to be written from the
  // double itself. Rounding through an integer would garble the number.
  const auto far =
      call("move_board_item", Json{{"itemId", toUtf8(made.id)}, {"x", 1e300}, {"y", 0}});
  EXPECT_EQ(far.text, "Moved the card to (" + QString::number(1e300, 'f', 0) + ", 0).");
  EXPECT_TRUE(far.text.startsWith("Moved the card to (1000000000000000"));
  EXPECT_EQ(stored(made.id).x, 1e300);
}

TEST_F(BoardFamilyToolsTest, ColoursKeepTheirLowBitsAndRefuseWhatIsNoInteger) {
  const BoardItem made = card(BoardItemKind::note);
  struct Case {
    Json color;
    std::optional<qint64> stored;
    const char* answer;
  };
  // The fraction is cut off first and then the low 32 bits are kept. -12.9 becomes -12, which is
  // 0x100000000 - 12 = 0xFFFFFFF4, and 0x1FF0000FF loses its ninth hex digit to give 0xFF0000FF.
  const Case cases[] = {
      {4278190335LL, 0xFF0000FF, "Recoloured the card."},
      {-1, 0xFFFFFFFF, "Recoloured the card."},
      {12.9, 12, "Recoloured the card."},
      {-12.9, 0xFFFFFFF4, "Recoloured the card."},
      {0x1FF0000FFLL, 0xFF0000FF, "Recoloured the card."},
      {nullptr, std::nullopt, "Cleared the card's colour."},
  };
  for (const Case& c : cases) {
    Json args = {{"itemId", toUtf8(made.id)}};
    // A null in the table means that the argument is left out, and leaving it out is what clears
    // the colour.
    if (!c.color.is_null()) args["color"] = c.color;
    const auto reply = call("set_board_item_color", args);
    EXPECT_EQ(reply.text, c.answer) << c.color.dump();
    EXPECT_EQ(stored(made.id).colorValue, c.stored) << c.color.dump();
  }

  // The last case cleared the colour, so a known one is set again to show whether a refused call
  // changes it.
  ASSERT_TRUE(repository()->boards().setBoardItemColor(made.id, 0xFF112233));
  // Text, values past 64 bits and non-finite numbers have no integer part to take.
  const Json refused[] = {"0xFF0000FF",
                          1e300,
                          -1e19,
                          18446744073709551615ULL,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          true};
  for (const Json& color : refused) {
    const auto reply =
        call("set_board_item_color", Json{{"itemId", toUtf8(made.id)}, {"color", color}});
    EXPECT_TRUE(reply.isError) << color.dump();
    EXPECT_EQ(reply.text, "\"color\" must be an ARGB integer") << color.dump();
    // No connection exists in this test, yet the answer is about the colour. This tool checks the
    // colour before it looks up the id, while the card tool reports an unknown card first.
    const auto connection =
        call("set_board_connection_color", Json{{"connectionId", "c"}, {"color", color}});
    EXPECT_EQ(connection.text, "\"color\" must be an ARGB integer") << color.dump();
  }
  EXPECT_EQ(stored(made.id).colorValue, 0xFF112233);
}

TEST_F(BoardFamilyToolsTest, TextChangesOnlyTheFieldsGiven) {
  const BoardItem made = card(BoardItemKind::note);
  ASSERT_TRUE(repository()->boards().setBoardItemText(made.id, QStringLiteral("Body"),
                                                      QStringLiteral("Old")));
  // Only the label is passed, so the content must survive, and the label is stored with its
  // spaces.
  EXPECT_EQ(call("set_board_item_text", Json{{"itemId", toUtf8(made.id)}, {"label", " New "}}).text,
            "Updated the card.");
  EXPECT_EQ(stored(made.id).content, "Body");
  EXPECT_EQ(stored(made.id).label, " New ");
}

TEST_F(BoardFamilyToolsTest, RaisingTheOnlyCardKeepsItsDepth) {
  const BoardItem only = card(BoardItemKind::note);
  EXPECT_EQ(call("bring_board_item_to_front", Json{{"itemId", toUtf8(only.id)}}).text,
            "Brought the card to the front.");
  // A card that is already on top keeps its z, so repeated calls do not push the number up.
  EXPECT_EQ(stored(only.id).z, only.z);

  const BoardItem front = card(BoardItemKind::note, 600, 600);
  ASSERT_GT(front.z, only.z);
  call("bring_board_item_to_front", Json{{"itemId", toUtf8(only.id)}});
  // With another card above it, the raised card gets one more than the highest z on the board.
  EXPECT_EQ(stored(only.id).z, front.z + 1);
}

TEST_F(BoardFamilyToolsTest, ConnectsTwoExistingCardsOnce) {
  const BoardItem a = card(BoardItemKind::note);
  const BoardItem b = card(BoardItemKind::note, 600, 600);
  const auto made =
      call("connect_board_items", Json{{"fromId", toUtf8(a.id)}, {"toId", toUtf8(b.id)}});
  ASSERT_FALSE(made.isError) << made.text.toStdString();
  const QString id = idIn(made.text);
  EXPECT_EQ(made.text, "Connected the cards [" + id + "].");
  ASSERT_EQ(connections().size(), 1);
  // A new connection starts as a bezier with no colour and an empty label.
  EXPECT_EQ(connections().front().style, "bezier");
  EXPECT_EQ(connections().front().colorValue, std::nullopt);
  EXPECT_EQ(connections().front().label, "");

  const char* kRefusal =
      "Could not connect those cards — check the ids are different and not already roped "
      "together.";
  // Covers a card joined to itself, the same pair again, the pair reversed and an unknown id at
  // either end. The reversed pair is refused too, so direction does not make a second connection.
  const std::pair<QString, QString> refused[] = {
      {a.id, a.id}, {a.id, b.id}, {b.id, a.id}, {a.id, "no-such-card"}, {"no-such-card", b.id}};
  for (const auto& [from, to] : refused) {
    const auto reply =
        call("connect_board_items", Json{{"fromId", toUtf8(from)}, {"toId", toUtf8(to)}});
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.text, kRefusal);
  }
  EXPECT_EQ(connections().size(), 1);

  EXPECT_EQ(
      call("set_board_connection_label", Json{{"connectionId", toUtf8(id)}, {"label", "   "}}).text,
      "Cleared the connection's label.");
  // A blank label is reported as cleared, but its spaces are stored as they came.
  EXPECT_EQ(connections().front().label, "   ");
  EXPECT_EQ(
      call("set_board_connection_label", Json{{"connectionId", toUtf8(id)}, {"label", "why"}}).text,
      "Labelled the connection.");
  EXPECT_EQ(
      call("set_board_connection_color", Json{{"connectionId", toUtf8(id)}, {"color", -1}}).text,
      "Recoloured the connection.");
  // Connection colours keep the low 32 bits as card colours do, so -1 is stored as 0xFFFFFFFF.
  EXPECT_EQ(connections().front().colorValue, 0xFFFFFFFF);
  EXPECT_EQ(call("delete_board_connection", Json{{"connectionId", toUtf8(id)}}).text,
            "Removed the connection.");
  EXPECT_TRUE(connections().empty());
}

}  // namespace
}  // namespace nolvex
