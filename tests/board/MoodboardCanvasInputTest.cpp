#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "BoardFixture.h"
#include "state/board/MoodboardController.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MoodboardCanvasInputTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    canvas = std::make_unique<MoodboardCanvas>(container());
    canvas->setModifierSource([this] { return held; });
    canvas->canvasState()._fitted = true;
    canvas->resize(1200, 800);
    canvas->show();
    drainEvents();
    controller().fitTo(std::nullopt);
    controller().panBy(-controller().state().viewport.offset);
  }
  void TearDown() override {
    canvas.reset();
    BoardFixture::TearDown();
  }
  MoodboardController& controller() { return container().read(moodboardControllerProvider); }
  void mouse(QEvent::Type type, QPointF at, ulong ms) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, held);
    event.setTimestamp(ms);
    QCoreApplication::sendEvent(canvas.get(), &event);
  }
  void drag(QPointF from, QPointF to) {
    mouse(QEvent::MouseButtonPress, from, 1000);
    mouse(QEvent::MouseMove, (from + to) / 2, 1010);
    mouse(QEvent::MouseMove, to, 1020);
    mouse(QEvent::MouseButtonRelease, to, 1030);
    drainEvents();
  }

  std::unique_ptr<MoodboardCanvas> canvas;
  Qt::KeyboardModifiers held = Qt::NoModifier;
};

TEST_F(MoodboardCanvasInputTest, ADraggedCardIsStoredSnappedUnlessAltIsHeld) {
  const std::pair<Qt::KeyboardModifiers, QPointF> cases[] = {
      {Qt::NoModifier, {40, 0}}, {Qt::AltModifier, {27, 13}}};
  for (const auto& [modifiers, expected] : cases) {
    const BoardItem note = card({0, 0});
    drainEvents();
    held = modifiers;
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
  wheel(120);
  EXPECT_NEAR(controller().state().viewport.scale, 0.99, 1e-12);
  held = Qt::NoModifier;
  const QPointF before = controller().state().viewport.offset;
  wheel(-120);
  EXPECT_EQ(controller().state().viewport.offset - before, QPointF(0, -60))
      << "wheel down moves the board up";
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

class MoodboardCanvasTapTest : public MoodboardCanvasInputTest {
 protected:
  void tap(QPointF at) {
    mouse(QEvent::MouseButtonPress, at, 2000);
    mouse(QEvent::MouseButtonRelease, at, 2010);
    drainEvents();
  }
};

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
  EXPECT_EQ(joined[0].fromItemId, a.id);
  EXPECT_EQ(joined[0].toItemId, b.id);
  EXPECT_EQ(joined[0].style, QStringLiteral("bezier"));
  tap({20, 20});
  tap({400, 600});
  EXPECT_EQ(controller().state().connectFrom, std::nullopt) << "empty space forgets the start";
}

TEST_F(MoodboardCanvasTapTest, TwoNearTapsOnANoteStartEditingIt) {
  const std::pair<double, bool> cases[] = {{5, true}, {20, false}};
  for (const auto& [apart, edits] : cases) {
    const BoardItem note = card({0, 0});
    drainEvents();
    controller().clearSelection();
    canvas->canvasState()._lastTapAt.reset();
    tap({30, 30});
    tap({30 + apart, 30});
    EXPECT_EQ(controller().state().editingId.has_value(), edits) << apart;
    controller().endEditing();
    (void)boards().deleteBoardItems({note.id});
    drainEvents();
  }
}

}  // namespace
}  // namespace nolvex
