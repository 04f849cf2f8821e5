// The markers on the canvas's ruler strip take the pointer: a click on a pin selects or lets it
// go, a drag moves its marker, a long press drops a ping, and resting on a pin names it.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include "GestureFixture.h"
#include "state/repository/MarkerStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex::testing {
namespace {

// Sends mouse events straight to a canvas that shares the fixture's container, then checks the
// selection, the stored markers and the last painted pins. A test adds its markers and calls
// settle() before it points at them, because stripPoint and pinScale read what the last paint left
// behind.
class MarkerPinsCanvasTest : public GestureFixture {
 protected:
  MarkerPinsCanvasTest() { canvas.resize(1000, 300); }
  ~MarkerPinsCanvasTest() override {
    // Style hints belong to the whole process, so an interval shortened by one test would
    // otherwise carry over into the tests after it.
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(longPressBefore_);
  }

  // Paints into an image, which works without showing the canvas. The second pass paints again
  // after the events of the first have been handled, so that lastLayout and lastPins reflect the
  // settled state.
  void settle() {
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 2; ++pass) {
      canvas.render(&image);
      drainEvents();
    }
  }
  QString addMarker(const QDateTime& time, const QString& label = {}) {
    auto made = repo().markers().addMarker(time, label, true);
    EXPECT_TRUE(made.ok());
    // On failure the test goes on with an empty id.
    return made.ok() ? made.value().id : QString();
  }
  // The canvas point on the ruler strip over that time, at the height of the pins.
  QPointF stripPoint(const QDateTime& time) {
    const CanvasLayout& layout = canvas.lastLayout();
    // xAt counts from the lane area, so the gutter is added to get canvas coordinates.
    return QPointF(layout.gutterWidth + xAt(time), layout.rulerHeight - 7);
  }
  // Delivered synchronously, so the effects can be checked on the next line. As Qt defines it,
  // buttons is the state after the event: a press includes its button, a release leaves it out,
  // and a move names no button of its own.
  void send(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, canvas.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
  }
  void click(QPointF point) {
    send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
  }
  std::optional<QString> selectedPing() { return container().read(selectedPingIdProvider); }
  QStringList selectedTasks() { return container().read(selectionProvider).state().ids(); }
  Markers markers() { return db().getAllMarkers().value(); }
  std::optional<Marker> marker(const QString& id) {
    for (const Marker& m : markers()) {
      if (m.id == id) return m;
    }
    return std::nullopt;
  }
  // Scale of the pin as last painted, so call settle() after a change. The -1 marks a marker
  // without a pin and cannot be mistaken for the resting scale of 1.
  double pinScale(const QString& id) {
    for (const MarkerPin& pin : canvas.lastPins()) {
      if (pin.markerId == id) return pin.scale;
    }
    return -1;
  }

  // Read while the fixture is being built, before a test body can change the interval.
  int longPressBefore_ = QGuiApplication::styleHints()->mousePressAndHoldInterval();
  TimelineCanvas canvas{container()};
};

TEST_F(MarkerPinsCanvasTest, ClicksOnPinsSelectAndLetGoAndClearTheTaskSelection) {
  addTask("task", "default", at(9), at(10));
  const QString noon = addMarker(at(12));
  const QString two = addMarker(at(14), QStringLiteral("Standup"));
  settle();
  struct Step {
    QDateTime at;
    std::optional<QString> selected;
  };
  // The second click on 12:00 lets the pin go, and the last step goes from the 14:00 pin directly
  // to the noon pin without a click in between to deselect.
  const Step steps[] = {{at(12), noon}, {at(12), std::nullopt}, {at(14), two}, {at(12), noon}};
  for (const Step& step : steps) {
    // Selected anew for each step, so the click that lets a pin go is also shown to clear the task
    // selection.
    container().read(selectionProvider).selectOnly(QStringLiteral("task"));
    click(stripPoint(step.at));
    EXPECT_EQ(selectedPing(), step.selected) << step.at.toString().toStdString();
    EXPECT_TRUE(selectedTasks().isEmpty());
  }
  // A click on the bare strip changes nothing: no task is drawn, the ping stays selected.
  click(stripPoint(at(16)));
  EXPECT_EQ(selectedPing(), noon);
  EXPECT_EQ(liveTasks().size(), 1u);
}

TEST_F(MarkerPinsCanvasTest, DraggingAPinMovesItsMarkerAndRecordsNoUndoStep) {
  const QString ping = addMarker(at(12));
  settle();
  // No task with this id is stored; the id is there only so that the drag has a selection to
  // clear.
  container().read(selectionProvider).selectOnly(QStringLiteral("task"));
  const QPointF from = stripPoint(at(12));
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // Half of 70 px is 35 px, or 30 minutes, so the marker goes from 12:00 to 12:30, finer than the
  // fixture's one-hour snap unit. Offsets are measured from the press point, so the next move of
  // 70 px means 13:00 in total.
  send(QEvent::MouseMove, from + QPointF(kPixelsPerHour / 2, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(marker(ping)->time, at(12, 30)) << "every step is written";
  EXPECT_EQ(selectedPing(), ping);
  EXPECT_TRUE(selectedTasks().isEmpty());
  send(QEvent::MouseMove, from + QPointF(kPixelsPerHour, 0), Qt::NoButton, Qt::LeftButton);
  // pinScale reads painted pins, so the dragged scale shows only after a repaint.
  settle();
  EXPECT_DOUBLE_EQ(pinScale(ping), MarkerPinMotion::kDraggedScale);
  EXPECT_EQ(canvas.cursor().shape(), Qt::ClosedHandCursor);
  send(QEvent::MouseButtonRelease, from + QPointF(kPixelsPerHour, 0), Qt::LeftButton, Qt::NoButton);
  settle();
  EXPECT_EQ(marker(ping)->time, at(13));
  EXPECT_DOUBLE_EQ(pinScale(ping), 1);
  EXPECT_EQ(undoLabel(), std::nullopt);
  EXPECT_EQ(selectedPing(), ping) << "a drag leaves the pin selected";
  EXPECT_TRUE(liveTasks().empty());
}

TEST_F(MarkerPinsCanvasTest, ALongPressOnTheStripDropsAPingWhateverTheToolOrLock) {
  // Set before the second canvas is built, so that canvas has the 40 ms interval from its
  // construction on. The fixture's own canvas was built with the earlier one.
  QGuiApplication::styleHints()->setMousePressAndHoldInterval(40);
  TimelineCanvas held{container()};
  held.resize(1000, 300);
  QImage image(held.size(), QImage::Format_ARGB32_Premultiplied);
  held.render(&image);
  drainEvents();
  // Split tool and lock are both switched on to show that neither keeps the strip from taking the
  // press. Afterwards the tool is expected to be back at select.
  container().set(timelineToolProvider, TimelineTool::split);
  container().set(timelineLockedProvider, true);
  const CanvasLayout& layout = held.lastLayout();
  const QPointF at3 = QPointF(layout.gutterWidth + xAt(at(15)), 10);
  QMouseEvent press(QEvent::MouseButtonPress, at3, held.mapToGlobal(at3), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&held, &press);
  QElapsedTimer waited;
  waited.start();
  // The ping appears while the button is still down, once the hold time has passed, so the loop
  // keeps the event loop turning. It ends at the first marker, or after 5 seconds, in which case
  // the count below fails.
  while (markers().empty() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, at3, held.mapToGlobal(at3), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&held, &release);
  ASSERT_EQ(markers().size(), 1u);
  const Marker ping = markers().front();
  EXPECT_EQ(ping.time, at(15));
  EXPECT_TRUE(ping.label.isEmpty());
  EXPECT_TRUE(ping.notify);
  EXPECT_EQ(ping.recurrence, "none");
  EXPECT_EQ(selectedPing(), ping.id);
  EXPECT_EQ(container().read(timelineToolProvider), TimelineTool::select);
  EXPECT_TRUE(liveTasks().empty()) << "the press reached nothing under the strip";
}

TEST_F(MarkerPinsCanvasTest, RestingOnAPinNamesItsMarker) {
  TooltipFilter& filter = tooltips();
  addMarker(at(14, 30), QStringLiteral("Standup"));
  addMarker(at(11));
  canvas.show();
  settle();
  quint64 time = 1000;
  // Moves the pointer to a point, waits up to 3 seconds for a tooltip and returns its text, or an
  // empty string if none came up.
  const auto restOn = [&](QPointF point) {
    QMouseEvent move(QEvent::MouseMove, point, canvas.mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Successive moves are stamped one second apart.
    move.setTimestamp(time += 1000);
    QCoreApplication::sendEvent(&canvas, &move);
    QElapsedTimer waited;
    waited.start();
    while (!filter.isShowing() && waited.elapsed() < 3000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const QString shown = filter.isShowing() ? filter.shownText() : QString();
    // Ends the hover before the next call. With a tooltip still up, the wait loop there would stop
    // at once and return the previous pin's text.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&canvas, &leave);
    return shown;
  };
  EXPECT_EQ(restOn(stripPoint(at(14, 30))), QStringLiteral("Standup · 14:30"));
  // A marker without a label is named by its time alone, with no separator.
  EXPECT_EQ(restOn(stripPoint(at(11))), QStringLiteral("11:00"));
  EXPECT_EQ(canvas.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace nolvex::testing
