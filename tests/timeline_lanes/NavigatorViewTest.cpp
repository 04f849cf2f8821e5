// The navigator over the timeline: popping up, being held, and its range bar and slider.

#include <QElapsedTimer>
#include <QMouseEvent>

#include "LanesFixture.h"
#include "models/timeline/ZoomScale.h"
#include "state/timeline/NavigatorPeek.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/navigator/NavigatorStyle.h"
#include "widgets/timeline/navigator/PoppingNavigator.h"
#include "widgets/timeline/navigator/RangeBar.h"
#include "widgets/timeline/navigator/TimelineNavigator.h"
#include "widgets/timeline/navigator/ZoomSlider.h"

namespace nolvex::testing {
namespace {

// Delivers the event straight to the widget and returns once it is handled, so a test can check
// the outcome on its next line. `at` is in the widget's own coordinates. A release reports no
// button as still down, while a press or move reports the left one.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

class NavigatorViewTest : public LanesFixture {
 protected:
  // The viewport is 1200 - 22 = 1178 px wide, matching the navigator's geometry beside the 22 px
  // on its left. Centring on the test clock's now puts the range bar's window in the middle, which
  // the window test relies on.
  NavigatorViewTest() {
    area_.resize(1200, 400);
    area_.show();
    drainEvents();
    viewport().setViewportWidth(1178);
    viewport().centerOn(instantFrom(clock().now()));
    drainEvents();
  }

  TimelineViewportNotifier& viewport() { return container().read(timelineViewportProvider); }
  NavigatorPeek& peek() { return container().read(navigatorPeekProvider); }
  // Pumps events in real time until the pop animation has run out, with 100 ms to spare. Checking
  // earlier could catch the navigator half shown.
  void settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < NavigatorStyle::kPopMs + 100) drainEvents();
  }

  // Being a member of the derived fixture, the area is destroyed before the base fixture that
  // supplies the container.
  TimelineArea area_{container()};
};

TEST_F(NavigatorViewTest, HiddenUntilPokedAndThenTakesInput) {
  PoppingNavigator* popping = area_.navigator();
  // The navigator is an 18 px strip along the bottom of the 400 px area. While hidden it lets the
  // mouse through to what lies beneath.
  EXPECT_EQ(popping->geometry(), QRect(22, 400 - 18, 1178, 18));
  EXPECT_TRUE(popping->testAttribute(Qt::WA_TransparentForMouseEvents));
  peek().poke();
  settle();
  EXPECT_DOUBLE_EQ(popping->shownFraction(), 1);
  EXPECT_FALSE(popping->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(popping->navigator()->isVisible());
}

TEST_F(NavigatorViewTest, PressHoldsAndReleaseRestartsTheCountdown) {
  peek().poke();
  settle();
  RangeBar* bar = area_.navigator()->navigator()->rangeBar();
  // The poke has already started a countdown; the press must cancel it, and the release must start
  // it again once no pointer is held.
  sendMouse(bar, QEvent::MouseButtonPress, {5, 5});
  EXPECT_EQ(peek().heldPointers(), 1);
  EXPECT_FALSE(peek().hidePending());
  sendMouse(bar, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(peek().heldPointers(), 0);
  EXPECT_TRUE(peek().hidePending());
}

TEST_F(NavigatorViewTest, WindowCoversTheMiddleSixthAndATapCentresThere) {
  peek().poke();
  settle();
  RangeBar* bar = area_.navigator()->navigator()->rangeBar();
  const double w = bar->width();
  const RangeWindow box = bar->windowBox();
  EXPECT_NEAR(box.left, w * 5 / 12, 0.01);
  EXPECT_NEAR(box.right, w * 7 / 12, 0.01);

  // Read before the tap, so that the expected time comes from the bar as it was when pressed. A
  // quarter of the bar is left of the window, which begins at 5 / 12, so this is a tap beside the
  // box and moves the centre 1.5 visible widths earlier.
  const NavigatorRange range = bar->shownRange();
  sendMouse(bar, QEvent::MouseButtonPress, {w / 4, 5});
  sendMouse(bar, QEvent::MouseButtonRelease, {w / 4, 5});
  EXPECT_EQ(viewport().state().centerTime() - rangeTimeAt(range, w / 4, w), Micros(0));
}

TEST_F(NavigatorViewTest, DraggingTheBoxPans) {
  peek().poke();
  settle();
  RangeBar* bar = area_.navigator()->navigator()->rangeBar();
  const double middle = (bar->windowBox().left + bar->windowBox().right) / 2;
  const Instant before = viewport().state().viewStart;
  const double zoom = viewport().state().pixelsPerSecond;
  // Span and start are taken before the drag, as the 40 px are to be measured on the bar's scale
  // at the press. Both moves count in full, the first 20 px included.
  const double span = bar->shownRange().span;
  sendMouse(bar, QEvent::MouseButtonPress, {middle, 5});
  sendMouse(bar, QEvent::MouseMove, {middle + 20, 5});
  sendMouse(bar, QEvent::MouseMove, {middle + 40, 5});
  EXPECT_TRUE(bar->drag().active());
  sendMouse(bar, QEvent::MouseButtonRelease, {middle + 40, 5});
  EXPECT_FALSE(bar->drag().active());
  const double moved = secondsOf(viewport().state().viewStart - before);
  EXPECT_NEAR(moved, 40.0 / bar->width() * span, 0.01);
  EXPECT_DOUBLE_EQ(viewport().state().pixelsPerSecond, zoom);
}

TEST_F(NavigatorViewTest, SliderZoomsNoCloserThanItsTop) {
  peek().poke();
  settle();
  ZoomSlider* slider = area_.navigator()->navigator()->slider();
  // The press alone sets the zoom, without any move. The slider's far right edge lies beyond the
  // end of the thumb's travel, so the position clamps to 1, the top zoom of 10 / 9 px per second.
  sendMouse(slider, QEvent::MouseButtonPress, {static_cast<double>(slider->width()), 5});
  EXPECT_DOUBLE_EQ(viewport().state().pixelsPerSecond, 10.0 / 9);
  EXPECT_DOUBLE_EQ(slider->thumbPosition(), 1);
  sendMouse(slider, QEvent::MouseButtonRelease, {0, 5});
  area_.navigator()->navigator()->zoomOutButton()->click();
  EXPECT_LT(viewport().state().pixelsPerSecond, 10.0 / 9);
}

}  // namespace
}  // namespace nolvex::testing
