/*
 * Sends presses, moves and releases to an offscreen canvas and checks which gesture they become:
 * resizing, panning, a marquee, moving cards alone or together, or moving a page by its label.
 * dragChecking looks at the drag state while the button is still down; afterwards the stored rows,
 * selection, viewport and undo label show what the release kept. Mouse positions are view
 * coordinates, which equal board coordinates only at scale 1 and offset zero. The page fixture
 * opens a task's board at offset (100, 100), so card positions there need the offset added.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CanvasInputFixture.h"
#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardLayout.h"
#include "models/board/ConnectionGeometry.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskStore.h"
#include "widgets/board/MoodboardLayers.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MoodboardCanvasDragTest : public testing::CanvasInputFixture {
 protected:
  QPointF position(const QString& id) {
    const auto row = stored(id);
    return row ? BoardItemX::position(*row) : QPointF(-1, -1);
  }
  QStringList sortedSelection() {
    QStringList ids = controller().state().selectedItemIds;
    ids.sort();
    return ids;
  }
  // Pressed, moved by delta in two steps and checked mid-gesture before the release.
  template <typename Check>
  void dragChecking(QPointF from, QPointF delta, Check check, ulong firstMoveMs = 1010) {
    // The press is stamped 1000 ms, so the default first move follows after 10 ms and firstMoveMs
    // = 1150 means a hold of 150 ms.
    mouse(QEvent::MouseButtonPress, from, 1000);
    mouse(QEvent::MouseMove, from + delta / 2, firstMoveMs);
    mouse(QEvent::MouseMove, from + delta, firstMoveMs + 10);
    // Runs before events are drained, so check sees what the mouse handlers set directly. An
    // assertion failing inside it leaves only the lambda; the release is still sent.
    check();
    mouse(QEvent::MouseButtonRelease, from + delta, firstMoveMs + 20);
    drainEvents();
  }
};

TEST_F(MoodboardCanvasDragTest, TheGripResizesTheSelectedCardEvenUnderAnotherCard) {
  const BoardItem image = card({0, 0}, std::nullopt, BoardItemKind::image);
  const BoardItem above = card({600, 0});
  ASSERT_TRUE(boards().moveBoardItem(above.id, {270, 190}));
  // The card now covers (280, 200), the image's bottom right corner, so the press lands on both
  // and the selected card's grip must win.
  ASSERT_TRUE(boards().bringBoardItemToFront(above.id));
  drainEvents();
  controller().selectItem(image.id);
  // The image is 280 by 200, so the raw result is 10 by 190. The live size is 40 by 200, and the
  // stored width then ends at 64.
  dragChecking({280, 200}, {-270, -10}, [&] {
    EXPECT_EQ(canvas->canvasState()._dragMode, MoodboardDragMode::resize);
    EXPECT_EQ(canvas->canvasState()._liveSize(true), QSizeF(40, 200));
  });
  const auto row = stored(image.id);
  ASSERT_TRUE(row);
  EXPECT_EQ(BoardItemX::rect(*row), QRectF(0, 0, 64, 200)) << "the image's smallest width";
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Resize card"));
  EXPECT_EQ(position(above.id), QPointF(270, 190));
}

TEST_F(MoodboardCanvasDragTest, ALockedCardPansOrStartsTheMarqueeAndATapStillSelectsIt) {
  struct Case {
    QPointF from;
    Qt::KeyboardModifiers modifiers;
    MoodboardDragMode mode;
  };
  const BoardItem image = card({200, 200}, std::nullopt, BoardItemKind::image);
  ASSERT_TRUE(boards().setBoardItemLocked(image.id, true));
  drainEvents();
  // With the image at (200, 200) and 280 by 200 in size, this is its bottom right corner, where an
  // unlocked selected card has its grip.
  const QPointF grip(480, 400);
  const QPointF body(300, 300);
  const Case cases[] = {{grip, Qt::NoModifier, MoodboardDragMode::pan},
                        {grip, Qt::ShiftModifier, MoodboardDragMode::marquee},
                        {body, Qt::NoModifier, MoodboardDragMode::pan},
                        {body, Qt::ShiftModifier, MoodboardDragMode::marquee}};
  for (const Case& c : cases) {
    // Selection and offset are set again because the pass before may have changed both: a pan by
    // (30, 20) would shift the card away from the fixed view points.
    controller().selectItem(image.id);
    controller().panBy(-controller().state().viewport.offset);
    held = c.modifiers;
    dragChecking(c.from, {30, 20}, [&] {
      EXPECT_EQ(canvas->canvasState()._dragMode, c.mode) << c.from.x() << " " << c.modifiers;
    });
    const auto row = stored(image.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(BoardItemX::rect(*row), QRectF(200, 200, 280, 200));
  }
  held = Qt::NoModifier;
  controller().clearSelection();
  controller().panBy(-controller().state().viewport.offset);
  tap(body);
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({image.id}));
}

TEST_F(MoodboardCanvasDragTest, AShiftMarqueeCatchesOverlappedCardsButNotSectionsOrTouchedEdges) {
  const BoardItem inside = card({120, 120});
  const BoardItem section = card({120, 400}, std::nullopt, BoardItemKind::section);
  const BoardItem touched = card({600, 120});
  ASSERT_TRUE(boards().setBoardItemLocked(inside.id, true));
  drainEvents();
  ASSERT_EQ(position(touched.id), QPointF(600, 120));
  // Selecting the card outside first shows that the marquee replaces the selection.
  controller().selectItem(touched.id);
  held = Qt::ShiftModifier;
  // The marquee's right side, x = 600, is the left edge of touched, and sharing an edge is not
  // overlap. The section does overlap it, from y = 400 to 450, but is passed over for its kind.
  drag({50, 50}, {600, 450});
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({inside.id}))
      << "the locked note is caught, the section and the card at the edge are not";
  EXPECT_EQ(canvas->canvasState()._marqueeStart, std::nullopt);
  drag({1000, 700}, {1100, 760});
  EXPECT_TRUE(controller().state().selectedItemIds.isEmpty()) << "an empty marquee deselects";
  (void)section;
}

TEST_F(MoodboardCanvasDragTest, AGroupMemberDraggedAtOnceMovesAloneAndHeldFirstMovesTheGroup) {
  struct Case {
    ulong firstMoveMs;
    bool groupMoves;
    const char* label;
  };
  // A first move after 10 ms starts the drag before the press counts as a tap-down, so the pressed
  // card goes alone; after 150 ms the group is already selected and moves with it.
  const Case cases[] = {{1010, false, "Move card"}, {1150, true, "Move 2 items"}};
  for (const Case& c : cases) {
    const BoardItem pressed = card({120, 120});
    const BoardItem partner = card({480, 120});
    (void)boards().groupBoardItems({pressed.id, partner.id});
    drainEvents();
    // A group still selected would move as a whole even in the quick case.
    controller().clearSelection();
    QStringList group{pressed.id, partner.id};
    group.sort();
    dragChecking({150, 150}, {80, 0}, [] {}, c.firstMoveMs);
    EXPECT_EQ(sortedSelection(), group) << "either way the group is selected";
    EXPECT_EQ(position(pressed.id), QPointF(200, 120));
    EXPECT_EQ(position(partner.id), c.groupMoves ? QPointF(560, 120) : QPointF(480, 120));
    EXPECT_EQ(undo().state().undoLabel, QString::fromLatin1(c.label));
    (void)boards().deleteBoardItems({pressed.id, partner.id});
    drainEvents();
  }
}

TEST_F(MoodboardCanvasDragTest, AMemberOfASelectionNarrowsItOnAClickAndMovesItWhenDragged) {
  const BoardItem a = card({120, 120});
  const BoardItem b = card({480, 120});
  const BoardItem c = card({850, 130});
  drainEvents();
  controller().selectItems({a.id, b.id, c.id});
  drag({150, 150}, {230, 150});
  EXPECT_EQ(position(a.id), QPointF(200, 120));
  EXPECT_EQ(position(b.id), QPointF(560, 120));
  // 850 + 80 = 930 snaps to 920 and 130 to 120, both multiples of 40, though the other two cards
  // move by exactly 80.
  EXPECT_EQ(position(c.id), QPointF(920, 120)) << "each card snaps on its own";
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Move 3 items"));
  undo().undo();
  drainEvents();
  EXPECT_EQ(position(c.id), QPointF(850, 130)) << "one undo step for the three";

  tap({510, 150});
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({b.id}));
  const auto rows = boards().boardItems(std::nullopt).valueOr({});
  // A failed read also ends as an empty list, and back() needs at least one row. The frontmost
  // card comes last.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().id, b.id) << "brought to the front";
}

TEST_F(MoodboardCanvasDragTest, AnEmptyTapSelectsAStringOnlyWithinTenViewPixels) {
  struct Case {
    double scale;
    double away;
    bool selects;
  };
  const Case cases[] = {{1, 9, true}, {1, 10, false}, {2, 9, true}, {2, 10, false}};
  const BoardItem a = card({0, 0});
  const BoardItem b = card({600, 0});
  const auto joined = boards().connectBoardItems(a.id, b.id);
  ASSERT_TRUE(joined && joined.value());
  // A new string is a bezier; a straight one runs level at y = 70, which gives the tap a known
  // distance.
  ASSERT_TRUE(boards().setConnectionStyle(joined.value()->id, BoardConnectionStyle::straight));
  drainEvents();
  for (const Case& c : cases) {
    controller().fitTo(std::nullopt);
    controller().zoomAt({0, 0}, c.scale);
    controller().panBy(-controller().state().viewport.offset);
    controller().selectItem(a.id);
    controller().beginEditing(a.id);
    // Forgets the previous case's tap, which may be close by, so this one is not taken for a
    // double tap.
    canvas->canvasState()._lastTapAt.reset();
    // At scale 2 and 9 away the board point is (410, 74.5) and the view point (820, 149), 9 view
    // pixels below the string at 140. The reach therefore stays the same on screen at both scales.
    tap(QPointF(410, 70 + c.away / c.scale) * c.scale);
    EXPECT_EQ(controller().state().selectedConnectionId.has_value(), c.selects)
        << c.scale << " " << c.away;
    EXPECT_TRUE(controller().state().selectedItemIds.isEmpty());
    EXPECT_EQ(controller().state().editingId, std::nullopt);
  }
}

class MoodboardCanvasPageDragTest : public MoodboardCanvasDragTest {
 protected:
  void SetUp() override {
    MoodboardCanvasDragTest::SetUp();
    auto created = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
    ASSERT_TRUE(created);
    taskId = created.value().id;
    BoardLayout layout;
    layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}},
                        Artboard{.id = QStringLiteral("p2"), .position = {800, 0}}};
    ASSERT_TRUE(boards().setBoardLayout(taskId, layout));
    openBoard(container(), taskId);
    drainEvents();
    controller().panBy(QPointF(100, 100) - controller().state().viewport.offset);
    drainEvents();
  }
  AppDatabase& db() { return *container().read(databaseProvider); }
  std::optional<TaskBlock> row() { return repo().tasks().getBlock(taskId).valueOr(std::nullopt); }
  // Decodes the stored row at each call, so it shows what was saved. A missing row or an
  // unreadable layout gives an empty list, so check the size before indexing.
  QList<Artboard> pages() {
    const auto stored = row();
    return stored ? BoardLayout::decode(stored->boardFrameJson).valueOr({}).artboards
                  : QList<Artboard>();
  }
  QPointF labelOfFirstPage() {
    return artboardLabelRect(pages()[0], 0, controller().state().viewport).center();
  }

  QString taskId;
};

TEST_F(MoodboardCanvasPageDragTest, APageMovesByItsLabelAndElsewhereTheDragPans) {
  drag(labelOfFirstPage(), labelOfFirstPage() + QPointF(80, 40));
  ASSERT_EQ(pages().size(), 2);
  EXPECT_EQ(pages()[0].position, QPointF(80, 40));
  EXPECT_EQ(pages()[1].position, QPointF(800, 0));
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Board pages"));

  const QRectF box = artboardLabelRect(pages()[0], 0, controller().state().viewport);
  // Starts 4 pixels outside the label and moves by 40 each way, taking the page from (80, 40) to
  // (120, 80).
  drag(box.topLeft() - QPointF(4, 4), box.topLeft() + QPointF(36, 36));
  EXPECT_EQ(pages()[0].position, QPointF(120, 80)) << "the box reaches 4 px beyond the label";

  const QPointF offset = controller().state().viewport.offset;
  drag({400, 400}, {450, 420});
  EXPECT_EQ(controller().state().viewport.offset - offset, QPointF(50, 20));
  EXPECT_EQ(pages()[0].position, QPointF(120, 80));
}

TEST_F(MoodboardCanvasPageDragTest, APageMoveStoresNothingOverAnUnreadableLayoutOrAMissingTask) {
  enum class Spoil { unreadable, missing };
  // The order matters: the unreadable pass mends the layout so that the next has a label to drag,
  // while the missing pass deletes the task and must come last.
  for (const Spoil spoil : {Spoil::unreadable, Spoil::missing}) {
    SCOPED_TRACE(spoil == Spoil::unreadable ? "unreadable" : "missing");
    const int steps = undo().undoCount();
    const QPointF from = labelOfFirstPage();
    dragChecking(from, {80, 40}, [&] {
      ASSERT_EQ(canvas->canvasState()._dragMode, MoodboardDragMode::moveArtboard);
      // The spoiling comes in mid-drag, once the canvas is already moving the page, so the release
      // meets a row that changed under it.
      if (spoil == Spoil::unreadable) {
        TaskBlock spoiled = *row();
        spoiled.boardFrameJson = QStringLiteral("{broken");
        ASSERT_TRUE(db().upsertBlock(spoiled.toCompanion()));
      } else {
        ASSERT_TRUE(db().hardDeleteBlock(taskId));
      }
    });
    EXPECT_EQ(undo().undoCount(), steps);
    if (spoil == Spoil::unreadable) {
      EXPECT_EQ(row()->boardFrameJson, QStringLiteral("{broken")) << "the pages are kept";
      ASSERT_TRUE(db().upsertBlock([&] {
        TaskBlock mended = *row();
        BoardLayout layout;
        layout.artboards = {Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}};
        mended.boardFrameJson = layout.encode();
        return mended.toCompanion();
      }()));
      drainEvents();
    } else {
      EXPECT_FALSE(row());
    }
  }
}

TEST_F(MoodboardCanvasPageDragTest, OneUndoAfterADragAndAJoinPutsTheNoteBackAndKeepsTheString) {
  const BoardItem a = card({120, 120}, taskId);
  const BoardItem b = card({520, 120}, taskId);
  drainEvents();
  const QPointF offset = controller().state().viewport.offset;
  drag(QPointF(150, 150) + offset, QPointF(230, 190) + offset);
  ASSERT_EQ(position(a.id), QPointF(200, 160));
  controller().toggleConnecting();
  // The card has moved by (80, 40), so the same spot on it has too.
  tap(QPointF(150, 150) + offset + QPointF(80, 40));
  tap(QPointF(550, 150) + offset);
  ASSERT_EQ(boards().boardConnections().valueOr({}).size(), 1u);

  ASSERT_TRUE(undo().undo());
  drainEvents();
  EXPECT_EQ(position(a.id), QPointF(120, 120)) << "the move is undone";
  EXPECT_EQ(boards().boardConnections().valueOr({}).size(), 1u) << "joining keeps no undo step";
}

}  // namespace
}  // namespace nolvex
