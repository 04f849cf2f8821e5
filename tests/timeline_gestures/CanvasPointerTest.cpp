// The canvas turns real pointer events into gestures: synthesised events offscreen, and the
// mouse itself on a virtual X display through the X test extension.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>

#include "GestureFixture.h"
#include "state/shell/Selection.h"
#include "support/HelperProcesses.h"
#include "support/TaskRows.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

class CanvasPointerTest : public GestureFixture {
 protected:
  CanvasPointerTest() { canvas.resize(1000, 300); }

  // Lays the canvas out at its size (the first frame reports the lane area's width).
  void settle() {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 2; ++pass) {
      canvas.render(&image);
      drainEvents();
    }
  }
  // Canvas point of a time in the first lane.
  QPointF canvasPoint(const QDateTime& time) {
    const QRectF lanes = canvas.lastLayout().laneViewRect;
    return lanes.topLeft() + QPointF(xAt(time), laneY(0));
  }
  void send(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, canvas.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
  }
  bool canvasShows(const QString& id) {
    for (const TaskBlock& task : canvas.lastBlocks()) {
      if (task.id == id) return true;
    }
    return false;
  }

  TimelineCanvas canvas{container()};
};

TEST_F(CanvasPointerTest, MouseEventsDrawMoveAndTap) {
  settle();
  const QPointF from = canvasPoint(at(12));
  const QPointF to = canvasPoint(at(14));
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, from + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(canvas.gestures().state.creation);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(liveTasks().size(), 1u);
  const TaskBlock task = liveTasks().front();
  EXPECT_EQ(task.start, at(12));
  EXPECT_EQ(task.end, at(14));
  settle();
  EXPECT_TRUE(canvasShows(task.id));

  // A press in the middle of the block moves it.
  const QPointF middle = canvasPoint(at(13));
  send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, middle + QPointF(kPixelsPerHour, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(canvas.gestures().state.drag);
  send(QEvent::MouseButtonRelease, middle + QPointF(kPixelsPerHour, 0), Qt::LeftButton,
       Qt::NoButton);
  EXPECT_EQ(stored(task.id).start, at(13));
  EXPECT_EQ(undoLabel(), "Move block");

  // A click on the empty background clears the selection.
  settle();
  const QPointF empty = canvasPoint(at(18));
  send(QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

// The pixels of a task's block from its left edge, width pixels wide.
QImage blockPixels(TimelineCanvas& canvas, const QString& id, int width) {
  QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  canvas.render(&image);
  const CanvasLayout& layout = canvas.lastLayout();
  QRect rect = layout.blocks.rects.value(id).translated(layout.laneViewRect.topLeft()).toRect();
  rect.setWidth(width);
  return image.copy(rect);
}

TEST_F(CanvasPointerTest, ADraggedBlockIsDrawnOverTheBlocksItPasses) {
  TaskBlocksCompanion red = plannedTaskRow("earlier", "default", at(12), at(14));
  red.colorValue = qint64{0xFFE53935};
  ASSERT_TRUE(db().insert(red).ok());
  addTask("after", "default", at(13), at(15));
  settle();
  const auto redAt = [&](QPointF point) {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    canvas.render(&image);
    const QRgb pixel = image.pixel(point.toPoint());
    return qRed(pixel) > qBlue(pixel);
  };
  // Low in the lane, clear of the titles: where both blocks overlap the later one lies on top.
  const QPointF overlap = canvasPoint(at(13, 30)) + QPointF(0, 18);
  EXPECT_FALSE(redAt(overlap));

  // Picked up and moved half an hour on, the earlier one covers the later one while held.
  const QPointF press = canvasPoint(at(12, 30));
  send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, press + QPointF(kPixelsPerHour / 2, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(canvas.gestures().state.drag);
  EXPECT_TRUE(redAt(overlap));
  send(QEvent::MouseButtonRelease, press + QPointF(kPixelsPerHour / 2, 0), Qt::LeftButton,
       Qt::NoButton);
}

TEST_F(CanvasPointerTest, AResizedBlockShowsTheTimesItWillGet) {
  addTask("stretch", "default", at(12), at(14));
  settle();
  const QPointF rightEdge = canvasPoint(at(14)) - QPointF(2, 0);
  send(QEvent::MouseButtonPress, rightEdge, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, rightEdge + QPointF(kPixelsPerHour * 2, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(canvas.gestures().state.drag);
  // The part left of the stored end, which holds the title and the time label (the overrun
  // beyond it pulses while the edge is held).
  const int labelled = static_cast<int>(kPixelsPerHour * 2) - 8;
  const QImage held = blockPixels(canvas, "stretch", labelled);
  send(QEvent::MouseButtonRelease, rightEdge + QPointF(kPixelsPerHour * 2, 0), Qt::LeftButton,
       Qt::NoButton);
  settle();
  ASSERT_EQ(stored("stretch").end, at(16));
  // Held and stored, that part is the same picture: the label already read "12:00 – 16:00".
  EXPECT_EQ(blockPixels(canvas, "stretch", labelled), held);
}

xcb_connection_t* appConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

void fakeInput(xcb_connection_t* connection, uint8_t type, uint8_t detail, QPoint at = {}) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root,
                      static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
  xcb_flush(connection);
}

void waitFor(
    int ms, const std::function<bool()>& done = [] { return false; }) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// Runs inside a child process of the next test, on a virtual display.
TEST_F(CanvasPointerTest, OnDisplayDraggingRightCreatesATask) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11";
  xcb_connection_t* connection = appConnection();
  ASSERT_TRUE(connection);
  canvas.move(0, 0);
  canvas.show();
  waitFor(3000, [&] { return canvas.isVisible() && !canvas.lastLayout().bands.bands.empty(); });
  waitFor(300);
  const QPoint from = canvas.mapToGlobal(canvasPoint(at(12)).toPoint());
  fakeInput(connection, XCB_MOTION_NOTIFY, 0, from);
  waitFor(100);
  fakeInput(connection, XCB_BUTTON_PRESS, 1);
  waitFor(100);
  for (int step = 1; step <= 10; ++step) {
    fakeInput(connection, XCB_MOTION_NOTIFY, 0, from + QPoint(14 * step, 0));
    waitFor(20);
  }
  fakeInput(connection, XCB_BUTTON_RELEASE, 1);
  waitFor(3000, [&] { return !liveTasks().empty(); });
  ASSERT_EQ(liveTasks().size(), 1u);
  const TaskBlock task = liveTasks().front();
  EXPECT_EQ(task.start, at(12));
  EXPECT_EQ(task.end, at(14));
  waitFor(3000, [&] { return canvasShows(task.id); });
  EXPECT_TRUE(canvasShows(task.id));
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{task.id});
}

TEST(CanvasPointerOnDisplay, DragsWithTheRealMouse) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "the child itself";
  const DisplayRun run = runOnVirtualDisplay("CanvasPointerTest.OnDisplay*");
  if (!run.ran) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_TRUE(run.passedOneTest()) << run.output.toStdString();
}

}  // namespace
}  // namespace nolvex::testing
