/*
 * Sends mouse and wheel events to an offscreen canvas and checks what drags, wheel turns and taps
 * do to the viewport, the stored cards, their strings and the editing state. The canvas asks the
 * fixture for modifiers, so a test sets held before sending events. Double taps are timed by the
 * fixture's clock, not by the mouse timestamps, which are the same for every tap.
 */
#include <gtest/gtest.h>

#include <QWheelEvent>

#include "CanvasInputFixture.h"
#include "state/board/MoodboardController.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MoodboardCanvasInputTest : public testing::CanvasInputFixture {};

TEST_F(MoodboardCanvasInputTest, ADraggedCardIsStoredSnappedUnlessAltIsHeld) {
  const std::pair<Qt::KeyboardModifiers, QPointF> cases[] = {
      {Qt::NoModifier, {40, 0}}, {Qt::AltModifier, {27, 13}}};
  for (const auto& [modifiers, expected] : cases) {
    const BoardItem note = card({0, 0});
    drainEvents();
    held = modifiers;
    // The card moves by (27, 13): each coordinate goes to the nearest multiple of 40, giving 40
    // and 0, while Alt keeps the raw result.
    drag({50, 50}, {77, 63});
    const auto row = stored(note.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(QPointF(row->x, row->y), expected);
    EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Move card"));
    EXPECT_EQ(canvas->canvasState()._dragMode, MoodboardDragMode::none);
    (void)boards().deleteBoardItems({note.id});
    drainEvents();
  }
}

TEST_F(MoodboardCanvasInputTest, ADragOnAnEmptySpotPansByThePointersMovement) {
  drag({600, 400}, {650, 380});
  EXPECT_EQ(controller().state().viewport.offset, QPointF(50, -20));
}

TEST_F(MoodboardCanvasInputTest, CtrlWheelZoomsAboutThePointerAndAPlainWheelPans) {
  const QPointF at(300, 200);
  // The board point under the pointer is noted first, because zooming has to leave it where it is
  // on screen.
  const QPointF boardPoint = controller().state().viewport.screenToBoard(at);
  const auto wheel = [&](int angleY) {
    QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton,
                      held, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas.get(), &event);
  };
  held = Qt::ControlModifier;
  wheel(-120);
  EXPECT_DOUBLE_EQ(controller().state().viewport.scale, 0.9) << "wheel down zooms out";
  EXPECT_NEAR(controller().state().viewport.screenToBoard(at).x(), boardPoint.x(), 1e-9);
  // One step up multiplies by 1.1, so 0.9 becomes 0.99 and not 1.
  wheel(120);
  EXPECT_NEAR(controller().state().viewport.scale, 0.99, 1e-12);
  held = Qt::NoModifier;
  const QPointF before = controller().state().viewport.offset;
  // An angle of -120 pans by -60, half the angle.
  wheel(-120);
  EXPECT_EQ(controller().state().viewport.offset - before, QPointF(0, -60))
      << "wheel down moves the board up";
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

using MoodboardCanvasTapTest = MoodboardCanvasInputTest;

TEST_F(MoodboardCanvasTapTest, ConnectModeJoinsTwoCardsOnceAndNeverACardToItself) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({600, 0});
  drainEvents();
  controller().toggleConnecting();
  tap({20, 20});
  tap({20, 20});
  EXPECT_TRUE(boards().boardConnections().valueOr({}).empty()) << "A then A";
  tap({20, 20});
  tap({620, 20});
  const auto joined = boards().boardConnections().valueOr({});
  ASSERT_EQ(joined.size(), 1u);
  // The order of the taps sets the direction: the first card tapped is the string's start.
  EXPECT_EQ(joined[0].fromItemId, a.id);
  EXPECT_EQ(joined[0].toItemId, b.id);
  EXPECT_EQ(joined[0].style, QStringLiteral("bezier"));
  tap({20, 20});
  tap({400, 600});
  EXPECT_EQ(controller().state().connectFrom, std::nullopt) << "empty space forgets the start";
}

TEST_F(MoodboardCanvasTapTest, TwoTapDownsCloseInTimeAndPlaceEditANoteOrSelectAnImagesGroup) {
  struct Case {
    BoardItemKind kind;
    qint64 gapMs;
    double apart;
    bool edits;
  };
  // Against the first case, the second is too late, the third too far apart and the fourth the
  // wrong kind, so each differs in one respect.
  const Case cases[] = {{BoardItemKind::note, 200, 5, true},
                        {BoardItemKind::note, 300, 5, false},
                        {BoardItemKind::note, 200, 20, false},
                        {BoardItemKind::image, 200, 5, false}};
  for (const Case& c : cases) {
    const BoardItem pressed = card({0, 0}, std::nullopt, c.kind);
    const BoardItem partner = card({600, 0});
    (void)boards().groupBoardItems({pressed.id, partner.id});
    drainEvents();
    controller().clearSelection();
    // Otherwise the previous case's last tap could pair with the first tap here.
    canvas->canvasState()._lastTapAt.reset();
    tap({30, 30});
    // The first tap selected the group; clearing it means the selection checked below comes from
    // the second tap.
    controller().clearSelection();
    clock().set(clock().now().addMSecs(c.gapMs));
    tap({30 + c.apart, 30});
    EXPECT_EQ(controller().state().editingId.has_value(), c.edits) << c.gapMs << " " << c.apart;
    if (!c.edits) {
      QStringList selected = controller().state().selectedItemIds;
      QStringList group{pressed.id, partner.id};
      selected.sort();
      group.sort();
      EXPECT_EQ(selected, group) << "a single tap or an image's double tap selects the group";
    }
    controller().endEditing();
    (void)boards().deleteBoardItems({pressed.id, partner.id});
    drainEvents();
  }
}

}  // namespace
}  // namespace nolvex
