// The pins of the markers on the timeline's ruler strip, as a user handles them: a long press on
// the strip drops a ping, a tap on a pin selects or deselects it (so a ping let go of can be
// picked up again, renamed and deleted), a drag moves it along the time axis.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "data/tables/Markers.h"
#include "journeys/Journey.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

constexpr const char* kReminderOn = "Reminder on — tap to turn off";

class MarkerPinJourney : public Journey {
 protected:
  std::vector<Marker> markers() {
    auto rows = container().read(databaseProvider)->getAllMarkers();
    if (!rows) {
      ADD_FAILURE() << rows.error().toStdString();
      return {};
    }
    return {rows->begin(), rows->end()};
  }

  // A point of the ruler strip, the band of times over the lanes, in the window: towards the
  // right, away from the playhead's handle.
  QPoint onTheRuler() {
    const auto timeline = find(QStringLiteral("Timeline"));
    if (!timeline) return {};
    const QRect lanes = timeline->rect;
    return window().mapFromGlobal(QPoint(lanes.left() + lanes.width() * 4 / 5, lanes.top() + 17));
  }

  // The left button held down until what it does shows, as a user keeps a finger down until the
  // pin appears.
  void pressAndHold(const QPoint& inWindow, const std::function<bool()>& until) {
    QTest::mouseMove(window().windowHandle(), inWindow);
    QTest::mousePress(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    EXPECT_TRUE(pumpUntil(until)) << "nothing came of the long press";
    QTest::mouseRelease(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    settle();
  }

  // What the pin of the marker says on hover, and so what a user calls it.
  static QString pinOf(const Marker& marker) {
    const QString clock = marker.time.toString(QStringLiteral("HH:mm"));
    return marker.label.isEmpty() ? clock : marker.label + QStringLiteral(" · ") + clock;
  }

  bool pingRowShown() { return sees(QString::fromUtf8(kReminderOn)); }
};

TEST_F(MarkerPinJourney, ALongPressDropsAPingThatATapLetsGoAndPicksUpToRenameMoveAndDelete) {
  ASSERT_TRUE(markers().empty());
  pressAndHold(onTheRuler(), [this] { return !markers().empty(); });
  ASSERT_EQ(markers().size(), 1u);
  Marker ping = markers().front();
  EXPECT_TRUE(ping.label.isEmpty());
  EXPECT_TRUE(ping.notify);
  EXPECT_TRUE(pingRowShown()) << "the new ping is not selected";

  // A tap on the selected pin lets it go; another picks it up again.
  auto pin = find(pinOf(ping));
  ASSERT_TRUE(pin);
  click(*pin);
  EXPECT_FALSE(pingRowShown()) << "the tapped pin stayed selected";
  click(*pin);
  ASSERT_TRUE(pingRowShown()) << "a ping once let go of cannot be selected again";

  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Ping"));
  type(QStringLiteral("Lunch"));
  press(QKeySequence(Qt::Key_Return));
  ASSERT_EQ(markers().size(), 1u);
  EXPECT_EQ(markers().front().label, QStringLiteral("Lunch"));
  EXPECT_FALSE(pingRowShown()) << "Enter leaves the ping's row";

  // Dragged 60 px to the right, the marker stands 60 px later on the time axis.
  ping = markers().front();
  pin = find(pinOf(ping));
  ASSERT_TRUE(pin);
  const double pixelsPerSecond = container().read(timelineViewportProvider).state().pixelsPerSecond;
  drag(*pin, QPoint(60, 0));
  ASSERT_EQ(markers().size(), 1u);
  const double moved = ping.time.secsTo(markers().front().time);
  EXPECT_NEAR(moved, 60 / pixelsPerSecond, 1.0 + 1 / pixelsPerSecond);
  EXPECT_TRUE(pingRowShown()) << "a dragged pin is the selected one";

  const Marker dragged = markers().front();
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Delete"));
  EXPECT_TRUE(markers().empty());
  EXPECT_FALSE(sees(pinOf(dragged)));
}

// With pings on the strip already, a new one is the selected one too, ready to be named.
TEST_F(MarkerPinJourney, EveryNewPingIsSelectedWhileOthersStand) {
  const QPoint first = onTheRuler();
  pressAndHold(first, [this] { return markers().size() == 1; });
  ASSERT_TRUE(pingRowShown());
  pressAndHold(first - QPoint(80, 0), [this] { return markers().size() == 2; });
  EXPECT_TRUE(pingRowShown()) << "the second ping was let go of as it was dropped";
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Ping"));
  type(QStringLiteral("Call"));
  const auto all = markers();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].label, QStringLiteral("Call")) << "the earlier of the two is the new one";
  EXPECT_TRUE(all[1].label.isEmpty());
}

}  // namespace
}  // namespace nolvex::testing
