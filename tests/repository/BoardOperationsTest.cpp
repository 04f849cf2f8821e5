/*
 * Drives the board store through the repository and checks the results in the stored rows and in
 * the undo history. Moves, turns, locks, resizes, groups, copies, deletes and board layouts record
 * an undo step with a label; adding, restacking, text, colour and connection edits record none.
 * Ids that match no card are not errors: the call still succeeds, and where nothing else was named
 * it adds no step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RepositoryFixture.h"
#include "state/repository/BoardStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class BoardOperations : public RepositoryFixture {
 protected:
  // Goes on with an empty card if adding fails, since a function that returns a value cannot use
  // the fatal assertions; the failure is still recorded.
  BoardItem card(BoardItemKind kind = BoardItemKind::note, QPointF at = {0, 0},
                 std::optional<QString> blockId = std::nullopt) {
    auto added = repo().boards().addBoardItem(at, blockId, kind);
    EXPECT_TRUE(added) << added.error().toStdString();
    return added.valueOr({});
  }
  // Two layers are opened: the outer one tells whether the query worked, the inner one whether the
  // row exists.
  BoardItem read(const QString& id) {
    auto row = db().getBoardItem(id);
    EXPECT_TRUE(row && row.value()) << id.toStdString();
    return row && row.value() ? **row : BoardItem{};
  }
  // Writes straight to the database, past the store, so it sets up a state without leaving an undo
  // step.
  void writeCard(const BoardItem& row) { ASSERT_TRUE(db().upsertBoardItem(row.toCompanion())); }
  std::optional<QString> undoLabel() { return undo().state().undoLabel; }
};

TEST_F(BoardOperations, NormalizeAngle) {
  const double pi = std::numbers::pi;
  // Angles are brought into the range from 0 up to a full turn, so -π/2 becomes 3π/2.
  EXPECT_NEAR(BoardStore::normalizeAngle(-pi / 2), 4.71238898038469, 1e-12);
  EXPECT_EQ(BoardStore::normalizeAngle(2 * pi), 0);
  EXPECT_EQ(BoardStore::normalizeAngle(0.0000005), 0);
  // About 0.0000003 short of a full turn, which counts as 0, so that rounding does not leave an
  // almost complete turn behind.
  EXPECT_EQ(BoardStore::normalizeAngle(6.2831850), 0);
  EXPECT_NEAR(BoardStore::normalizeAngle(7.0), 7.0 - 2 * pi, 1e-12);
}

TEST_F(BoardOperations, NewCardsTakeTheirKindsSizeAFreeSpotAndTheFront) {
  const BoardItem first = card(BoardItemKind::image, {10, 20});
  EXPECT_EQ(first.z, 1);
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.width, 280);
  EXPECT_EQ(first.height, 200);
  EXPECT_EQ(first.kind, "image");
  EXPECT_FALSE(first.colorValue);
  const BoardItem second = card(BoardItemKind::note, {10, 20});
  EXPECT_EQ(second.z, 2);
  EXPECT_GT(second.x, 10);
  // The spot is taken, so the new card moves by the same amount right and down, in whole steps of
  // 28.
  EXPECT_EQ(second.x - 10, second.y - 20);
  EXPECT_EQ(std::fmod(second.x - 10, 28), 0);
  // Cards of another task's board are counted apart: depth starts at 1 again and the same spot is
  // free.
  const BoardItem elsewhere = card(BoardItemKind::task, {10, 20}, QStringLiteral("task-1"));
  EXPECT_EQ(elsewhere.z, 1);
  EXPECT_EQ(elsewhere.x, 10);
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(BoardOperations, ResizeKeepsTheKindsSmallestSizeAndATurnedCardsCentre) {
  const BoardItem note = card(BoardItemKind::note);
  ASSERT_TRUE(repo().boards().resizeBoardItem(note.id, {50, 50}, BoardItemKind::note));
  // 50 by 50 is raised to the smallest note, 96 by 64. Each side is raised on its own, so further
  // down 300 by 40 becomes 300 by 64.
  EXPECT_EQ(read(note.id).width, 96);
  EXPECT_EQ(read(note.id).height, 64);
  EXPECT_EQ(undoLabel(), "Resize card");
  ASSERT_TRUE(repo().boards().resizeBoardItem(note.id, {300, 40}, BoardItemKind::task));
  EXPECT_EQ(read(note.id).width, 300);
  EXPECT_EQ(read(note.id).height, 64);

  BoardItem turned = read(note.id);
  turned.width = 200;
  turned.height = 100;
  turned.x = 0;
  turned.y = 0;
  turned.angle = 0.5;
  writeCard(turned);
  ASSERT_TRUE(repo().boards().resizeBoardItem(note.id, {100, 100}, BoardItemKind::image));
  // The centre was (100, 50) and must stay there, so at 100 by 100 the corner moves to (50, 0).
  EXPECT_EQ(read(note.id).x, 50);
  EXPECT_EQ(read(note.id).y, 0);
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(read(note.id).width, 200);
  EXPECT_EQ(read(note.id).x, 0);
}

TEST_F(BoardOperations, MovesRotationsAndLocksAreUndoable) {
  const BoardItem a = card();
  const BoardItem b = card();
  ASSERT_TRUE(repo().boards().moveBoardItem(a.id, {400, 300}));
  EXPECT_EQ(undoLabel(), "Move card");
  ASSERT_TRUE(repo().boards().moveBoardItems({{a.id, {1, 2}}, {b.id, {3, 4}}, {"ghost", {0, 0}}},
                                             QStringLiteral("Align left")));
  EXPECT_EQ(undoLabel(), "Align left");
  ASSERT_TRUE(undo().undo());
  // One undo takes back the whole move: a returns to where the first move left it, and b to its
  // own place. The unknown id was passed over without stopping the others.
  EXPECT_EQ(read(a.id).x, 400);
  EXPECT_EQ(read(b.id).x, b.x);
  ASSERT_TRUE(repo().boards().rotateBoardItem(a.id, -3.141592653589793 / 2));
  EXPECT_EQ(undoLabel(), "Rotate card");
  ASSERT_TRUE(repo().boards().setBoardItemLocked(a.id, true));
  EXPECT_EQ(undoLabel(), "Lock card");
  ASSERT_TRUE(repo().boards().setBoardItemLocked(a.id, false));
  EXPECT_EQ(undoLabel(), "Unlock card");
  const int steps = undo().undoCount();
  ASSERT_TRUE(repo().boards().setBoardItemLocked(QStringLiteral("ghost"), true));
  ASSERT_TRUE(repo().boards().rotateBoardItem(QStringLiteral("ghost"), 1));
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BoardOperations, TextAndColourWritesRecordNothing) {
  const BoardItem a = card();
  ASSERT_TRUE(repo().boards().setBoardItemText(a.id, QStringLiteral(" body "), std::nullopt));
  ASSERT_TRUE(repo().boards().setBoardItemColor(a.id, 0xFF00FF00));
  EXPECT_EQ(read(a.id).content, " body ");
  // The top byte puts this colour above the largest signed 32-bit number, so it is compared as a
  // 64-bit value.
  EXPECT_EQ(read(a.id).colorValue, qint64{0xFF00FF00});
  ASSERT_TRUE(repo().boards().setBoardItemColor(a.id, std::nullopt));
  EXPECT_FALSE(read(a.id).colorValue);
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(BoardOperations, GroupingAndUngrouping) {
  const BoardItem a = card();
  const BoardItem b = card();
  const BoardItem c = card();
  auto lone = repo().boards().groupBoardItems({a.id});
  ASSERT_TRUE(lone);
  EXPECT_FALSE(lone.value());
  // Two ids are enough for a group even if only one of them names a card.
  auto half = repo().boards().groupBoardItems({a.id, QStringLiteral("ghost")});
  ASSERT_TRUE(half && half.value());
  EXPECT_EQ(undoLabel(), "Group cards");
  auto group = repo().boards().groupBoardItems({a.id, b.id, c.id});
  ASSERT_TRUE(group && group.value());
  EXPECT_EQ(read(c.id).groupId, **group);

  const int steps = undo().undoCount();
  // Naming one member dissolves the whole group in a single step. A second call finds no group and
  // records nothing.
  ASSERT_TRUE(repo().boards().ungroupBoardItems({b.id}));
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undoLabel(), "Ungroup cards");
  for (const BoardItem& member : {a, b, c}) EXPECT_FALSE(read(member.id).groupId);
  ASSERT_TRUE(repo().boards().ungroupBoardItems({b.id}));
  EXPECT_EQ(undo().undoCount(), steps + 1);
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(read(a.id).groupId, **group);
}

TEST_F(BoardOperations, Restacking) {
  const BoardItem a = card();
  ASSERT_TRUE(repo().boards().bringBoardItemToFront(a.id));
  EXPECT_EQ(read(a.id).z, 1);
  const BoardItem b = card();
  BoardItem tied = read(a.id);
  tied.z = 2;
  writeCard(tied);
  // A tie at 2 is not the front, so the card goes to 3. When it was alone at 1 it stayed there.
  ASSERT_TRUE(repo().boards().bringBoardItemToFront(a.id));
  EXPECT_EQ(read(a.id).z, 3);

  ASSERT_TRUE(repo().boards().sendBoardItemToBack(a.id));
  // One below the other card: b is at 2, so a gets 1, and then b gets 0.
  EXPECT_EQ(read(a.id).z, 1);
  ASSERT_TRUE(repo().boards().sendBoardItemToBack(b.id));
  EXPECT_EQ(read(b.id).z, 0);
  EXPECT_EQ(read(a.id).z, 1);
  ASSERT_TRUE(repo().boards().sendBoardItemToBack(b.id));
  EXPECT_EQ(read(b.id).z, 0);
  ASSERT_TRUE(repo().boards().sendBoardItemToBack(a.id));
  // Depth does not go below 0 here: with b already at 0, a takes 0 and b is raised to 1.
  EXPECT_EQ(read(a.id).z, 0);
  EXPECT_EQ(read(b.id).z, 1);
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(BoardOperations, DuplicateCopiesLookButNotGroupOrLock) {
  BoardItem a = card();
  a.colorValue = 0xFF123456;
  a.angle = 1.25;
  a.groupId = QStringLiteral("g");
  a.locked = true;
  writeCard(a);
  auto copy = repo().boards().duplicateBoardItem(a.id);
  ASSERT_TRUE(copy && copy.value());
  EXPECT_NE((*copy)->id, a.id);
  EXPECT_EQ((*copy)->colorValue, a.colorValue);
  EXPECT_EQ((*copy)->angle, 1.25);
  EXPECT_FALSE((*copy)->groupId);
  EXPECT_FALSE((*copy)->locked);
  // 24 right and down overlaps the original, so the copy goes on along the diagonal in steps
  // of 28 until it is clear of it.
  EXPECT_EQ((*copy)->x, a.x + 24 + 5 * 28);
  EXPECT_EQ((*copy)->y, a.y + 24 + 5 * 28);
  EXPECT_EQ((*copy)->z, 2);
  EXPECT_EQ(undoLabel(), "Duplicate card");
  ASSERT_TRUE(undo().undo());
  auto gone = db().getBoardItem((*copy)->id);
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone.value());
  auto missing = repo().boards().duplicateBoardItem(QStringLiteral("ghost"));
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing.value());
}

TEST_F(BoardOperations, ConnectionsAreRefusedForSelfRepeatsAndMissingCards) {
  const BoardItem a = card();
  const BoardItem b = card();
  auto self = repo().boards().connectBoardItems(a.id, a.id);
  ASSERT_TRUE(self);
  EXPECT_FALSE(self.value());
  auto joined = repo().boards().connectBoardItems(a.id, b.id, QStringLiteral("leads to"));
  ASSERT_TRUE(joined && joined.value());
  EXPECT_EQ((*joined)->style, "bezier");
  EXPECT_FALSE((*joined)->updatedAt);
  // Direction does not count, so b to a repeats a to b. Refusals come back as a success with no
  // value.
  auto again = repo().boards().connectBoardItems(b.id, a.id);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again.value());
  auto dangling = repo().boards().connectBoardItems(a.id, QStringLiteral("ghost"));
  ASSERT_TRUE(dangling);
  EXPECT_FALSE(dangling.value());

  ASSERT_TRUE(repo().boards().setConnectionStyle((*joined)->id, BoardConnectionStyle::elbow));
  ASSERT_TRUE(repo().boards().setConnectionColor((*joined)->id, 0xFF0000FF));
  ASSERT_TRUE(repo().boards().setConnectionLabel((*joined)->id, QStringLiteral("then")));
  auto stored = db().getBoardConnections();
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_EQ(stored->front().style, "elbow");
  EXPECT_EQ(stored->front().label, "then");
  EXPECT_EQ(stored->front().colorValue, qint64{0xFF0000FF});
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(BoardOperations, DeletingCardsIsOneStepThatBringsBackTheirConnections) {
  const BoardItem a = card();
  const BoardItem b = card();
  const BoardItem c = card();
  ASSERT_TRUE(repo().boards().connectBoardItems(a.id, b.id));
  ASSERT_TRUE(repo().boards().connectBoardItems(c.id, a.id));
  ASSERT_TRUE(repo().boards().connectBoardItems(b.id, c.id));

  // Each of the three connections touches a or b, so all go with the cards, and c is left with
  // none.
  ASSERT_TRUE(repo().boards().deleteBoardItems({a.id, b.id}));
  EXPECT_EQ(undoLabel(), "Delete 2 cards");
  EXPECT_EQ(db().getBoardItems().valueOr({}).size(), 1u);
  EXPECT_TRUE(db().getBoardConnections().valueOr({}).empty());

  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(db().getBoardItems().valueOr({}).size(), 3u);
  EXPECT_EQ(db().getBoardConnections().valueOr({}).size(), 3u);
  // Compares the card as a whole with the one first returned, so undo must restore its fields and
  // not just its presence.
  EXPECT_EQ(read(a.id), a);

  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(db().getBoardItems().valueOr({}).size(), 1u);
  EXPECT_TRUE(db().getBoardConnections().valueOr({}).empty());

  ASSERT_TRUE(repo().boards().deleteBoardItem(c.id));
  EXPECT_EQ(undoLabel(), "Delete card");
  const int steps = undo().undoCount();
  ASSERT_TRUE(repo().boards().deleteBoardItem(QStringLiteral("ghost")));
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BoardOperations, BoardLayoutAndFrameAreOneTaskStep) {
  TaskBlock owner = task(QStringLiteral("default"), at(9), at(10));
  BoardLayout layout;
  layout.backgroundColor = 0xFF101010;
  layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}};
  auto written = repo().boards().setBoardLayout(owner.id, layout);
  ASSERT_TRUE(written && written.value());
  EXPECT_EQ(undoLabel(), "Board pages");

  ContentFrame frame;
  frame.hidden = true;
  // Frame, pages and colour share one stored JSON text, so a change to the frame must leave the
  // pages and colour written before in place.
  ASSERT_TRUE(repo().boards().setBoardFrame(owner.id, frame));
  auto now = BoardLayout::decode(stored(owner.id).boardFrameJson);
  ASSERT_TRUE(now);
  EXPECT_TRUE(now->frame.hidden);
  EXPECT_EQ(now->artboards.size(), 1);
  EXPECT_EQ(now->backgroundColor, 0xFF101010u);

  // A layout with nothing but defaults clears the column instead of storing text.
  ASSERT_TRUE(repo().boards().setBoardLayout(owner.id, BoardLayout{}));
  EXPECT_FALSE(stored(owner.id).boardFrameJson);

  owner = stored(owner.id);
  owner.boardFrameJson = QStringLiteral("{broken");
  ASSERT_TRUE(db().upsertBlock(owner.toCompanion()));
  // Text that cannot be decoded makes the call fail and is left as it is, rather than replaced and
  // its content lost.
  EXPECT_FALSE(repo().boards().setBoardFrame(owner.id, frame));
  EXPECT_EQ(stored(owner.id).boardFrameJson, "{broken");

  const int steps = undo().undoCount();
  auto missing = repo().boards().setBoardLayout(QStringLiteral("ghost"), layout);
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing.value());
  EXPECT_EQ(undo().undoCount(), steps);
}

}  // namespace
}  // namespace nolvex::testing
