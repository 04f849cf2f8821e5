// The markers layer without a screen: which markers get a pin, what a tap, a drag and a long
// press on the ruler strip ask for, the pins' words and their growing, swelling and settling.

#include <gtest/gtest.h>

#include <cmath>

#include "TimelineTestSupport.h"
#include "models/timeline/MarkerPinGestures.h"
#include "models/timeline/MarkerPinMotion.h"
#include "models/timeline/MarkerPins.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Kind = MarkerPinAction::Kind;

const Instant kViewStart = instantFromSeconds(1741168800);  // 2025-03-05 10:00 UTC
// The strip's height in pixels; layoutMarkerPins stands the pins on this line.
constexpr double kRuler = 34;
// How far a press may wander, in pixels, before it stops being a tap or a long press.
constexpr double kSlop = 3;

// The time is stored as a local date-time, so text made from the marker depends on the time zone
// in force, while its position on the view does not.
Marker markerAt(const char* id, Instant time, const QString& label = {}) {
  Marker marker;
  marker.id = QString::fromLatin1(id);
  marker.time = toLocalDateTime(time);
  marker.label = label;
  return marker;
}

// 1 px per second over 1000 px.
const TimelineViewport kView{kViewStart, 1, 1000, false};

TEST(MarkerPinsTest, MarkersUpToTwelvePixelsOutsideTheViewGetAPin) {
  struct Case {
    const char* id;
    int secondsFromStart;
    bool pinned;
  };
  // The 12 px limit is inclusive on both sides: at 1 px per second, -12 s and 1012 s keep their
  // pins and one second further loses them.
  const Case cases[] = {{"left12", -12, true},
                        {"left13", -13, false},
                        {"right12", 1012, true},
                        {"right13", 1013, false},
                        {"inside", 300, true}};
  for (const Case& c : cases) {
    const auto pins =
        layoutMarkerPins({markerAt(c.id, kViewStart + seconds(c.secondsFromStart))}, kView, kRuler);
    EXPECT_EQ(pins.size(), c.pinned ? 1u : 0u) << c.id;
  }
  // A pin stands on the strip's bottom edge, its point over the marker's moment.
  const auto pins = layoutMarkerPins({markerAt("m", kViewStart + seconds(300))}, kView, kRuler);
  // The 14 px box ends at y = 34, the ruler height. It starts 6 px left of the marker's x of 300,
  // so the centre of the box is at 301, not 300.
  EXPECT_EQ(pins.front().rect, QRectF(294, 20, 14, 14));
}

TEST(MarkerPinsTest, TheTopmostPinTakesThePointAtItsScale) {
  auto pins = layoutMarkerPins(
      {markerAt("under", kViewStart + seconds(300)), markerAt("over", kViewStart + seconds(305))},
      kView, kRuler);
  // The boxes span 294 to 308 and 299 to 313, so x = 302 lies in both. The pin later in the list
  // wins; 296 is covered by the first alone.
  EXPECT_EQ(markerPinAt(pins, {302, 27})->markerId, "over");
  EXPECT_EQ(markerPinAt(pins, {296, 27})->markerId, "under");
  EXPECT_EQ(markerPinAt(pins, {320, 27}), nullptr);
  // Swollen while dragged, a pin reaches further; not yet grown in, it takes nothing.
  pins[1].scale = 1.25;
  // The unscaled box of this pin ends at 313, so 314.5 is reached only through the larger scale.
  EXPECT_EQ(markerPinAt(pins, {314.5, 27})->markerId, "over");
  pins[1].scale = 0;
  EXPECT_EQ(markerPinAt(pins, {302, 27})->markerId, "under");
}

// Gives each test a fresh gesture object and one laid-out pin. A gesture starts with press, which
// receives the pins and the slop, goes on through move or longPress, and ends with release or
// cancel. The rules only answer with actions; the tests check these and no marker is changed.
class MarkerPinGesturesTest : public ::testing::Test {
 protected:
  // A pin at 300 px; at 1 px per second.
  std::vector<MarkerPin> pins =
      layoutMarkerPins({markerAt("ping", kViewStart + seconds(300))}, kView, kRuler);
  // The centre of the pin's box, which spans 294 to 308 by 20 to 34.
  QPointF onPin{301, 27};
  MarkerPinGestures rules;
};

TEST_F(MarkerPinGesturesTest, ATapTogglesOnlyAPinThatStayedPut) {
  struct Case {
    const char* name;
    QPointF press;
    QPointF release;
    std::optional<MarkerPinAction> answer;
  };
  const Case cases[] = {
      {"on the pin", {301, 27}, {302, 28}, MarkerPinAction{Kind::toggle, "ping", {}}},
      {"beside it", {200, 27}, {200, 27}, std::nullopt},
      {"wandered off first", {301, 27}, {320, 27}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The same gesture object serves all three cases, so release has to clear the press before the
    // next one begins.
    rules.press(c.press, pins, kSlop);
    // The last case moves 19 px and does yield drag actions here; what must not appear is a
    // toggle, which may only come from release.
    for (const MarkerPinAction& action : rules.move(c.release, kView)) {
      EXPECT_NE(action.kind, Kind::toggle) << c.name;
    }
    EXPECT_EQ(rules.release(), c.answer) << c.name;
    EXPECT_FALSE(rules.pressed()) << c.name;
  }
}

TEST_F(MarkerPinGesturesTest, ADragGrabsThePinAndWritesEveryStepFromWhereItWent) {
  // 2/3 px per second: 30 px to the right is 45 seconds later.
  const TimelineViewport slow{kViewStart, 2.0 / 3.0, 1000, false};
  pins = layoutMarkerPins({markerAt("ping", kViewStart + seconds(300))}, slow, kRuler);
  const QPointF pin = pins.front().rect.center();
  rules.press(pin, pins, kSlop);
  EXPECT_TRUE(rules.move(pin + QPointF(2, 0), slow).empty()) << "within the slop";
  EXPECT_FALSE(rules.draggedId());
  // Crossing the slop answers with two actions, the grab first. The full 10 px count, slop
  // included: 10 / (2/3) = 15 s. The pointer's offset from the marker is kept too, since x = 211
  // itself would mean 316.5 s, not 315.
  EXPECT_EQ(rules.move(pin + QPointF(10, 0), slow),
            (std::vector<MarkerPinAction>{{Kind::grab, "ping", {}},
                                          {Kind::move, "ping", kViewStart + seconds(315)}}));
  EXPECT_EQ(rules.draggedId(), "ping");
  EXPECT_EQ(rules.move(pin + QPointF(30, 0), slow),
            (std::vector<MarkerPinAction>{{Kind::move, "ping", kViewStart + seconds(345)}}));
  // The view moving under the drag (auto-follow) places the marker under the view as it is.
  const TimelineViewport followed{kViewStart + seconds(60), 2.0 / 3.0, 1000, false};
  // The pointer has not moved since the last step, but the view starts 60 s later, so the marker
  // goes from 345 s to 405 s.
  EXPECT_EQ(rules.move(pin + QPointF(30, 0), followed).front().time, kViewStart + seconds(405));
  EXPECT_FALSE(rules.longPress(slow)) << "a drag is no long press";
  EXPECT_EQ(rules.release(), std::nullopt) << "letting go writes nothing more";
  EXPECT_FALSE(rules.draggedId());
}

TEST_F(MarkerPinGesturesTest, DraggingTheBareStripOrCancellingMovesNothing) {
  rules.press({100, 20}, pins, kSlop);
  EXPECT_TRUE(rules.move({160, 20}, kView).empty());
  // Moving past the slop ends the wait for a long press even when the press hit no pin.
  EXPECT_FALSE(rules.awaitingLongPress());
  EXPECT_EQ(rules.release(), std::nullopt);

  rules.press(onPin, pins, kSlop);
  // The grab and the first move; the drag has to be under way for cancel to have something to end.
  ASSERT_EQ(rules.move(onPin + QPointF(20, 0), kView).size(), 2u);
  rules.cancel();
  EXPECT_FALSE(rules.draggedId());
  EXPECT_TRUE(rules.move(onPin + QPointF(40, 0), kView).empty());
  EXPECT_EQ(rules.release(), std::nullopt);
}

TEST_F(MarkerPinGesturesTest, ALongPressAnywhereOnTheStripDropsAPingThere) {
  // One press on the bare strip and one on a pin. Both must give a new ping with an empty id, so a
  // long press does not act on the pin beneath it. At 1 px per second, x = 612.4 becomes 612400
  // ms.
  for (const QPointF at : {QPointF(612.4, 10), onPin}) {
    rules.press(at, pins, kSlop);
    EXPECT_TRUE(rules.awaitingLongPress());
    // The press's moment, to the nearest millisecond.
    EXPECT_EQ(rules.longPress(kView),
              (MarkerPinAction{
                  Kind::placePing, {}, kViewStart + milliseconds(std::llround(at.x() * 1000))}));
    // After the long press has answered, the rest of this press is spent: a second longPress, a
    // move past the slop and the release all give nothing.
    EXPECT_FALSE(rules.longPress(kView)) << "once per press";
    EXPECT_TRUE(rules.move(at + QPointF(40, 0), kView).empty()) << "no drag after it";
    EXPECT_EQ(rules.release(), std::nullopt) << "and no tap";
  }
}

TEST(MarkerPinTooltipTest, LabelAndClockTimeOnTheChosenClock) {
  // The marker's time is converted to local time, so the zone must be fixed for the text to read
  // 14:30.
  testing::ScopedTimeZone utc("UTC");
  const Instant halfPastTwo = instantFromSeconds(1741185000);  // 2025-03-05 14:30 UTC
  struct Case {
    QString label;
    bool twelveHour;
    QString shown;
  };
  // The 12-hour clock shows 2:30 without a morning or afternoon mark, and an empty label drops the
  // separator along with the name.
  const Case cases[] = {{QStringLiteral("Standup"), false, QStringLiteral("Standup · 14:30")},
                        {QStringLiteral("Standup"), true, QStringLiteral("Standup · 2:30")},
                        {QString(), false, QStringLiteral("14:30")}};
  for (const Case& c : cases) {
    setUse12HourClock(c.twelveHour);
    EXPECT_EQ(markerPinTooltip(markerAt("m", halfPastTwo, c.label)), c.shown);
  }
  // The clock choice is shared by the whole process and would carry over into later tests.
  setUse12HourClock(false);
}

TEST(MarkerPinMotionTest, PinsGrowInSwellWhileDraggedAndSettleBack) {
  MarkerPinMotion motion;
  auto pins = layoutMarkerPins(
      {markerAt("a", kViewStart + seconds(100)), markerAt("b", kViewStart + seconds(200))}, kView,
      kRuler);
  // Applies the motion at a given time to the shared pins, then reads one scale. The -1 for an
  // unknown id matches none of the expected scales of 0 or 1.
  const auto scaleAt = [&](const char* id, int ms) {
    motion.apply(pins, milliseconds(ms));
    for (const MarkerPin& pin : pins) {
      if (pin.markerId == QLatin1String(id)) return pin.scale;
    }
    return -1.0;
  };
  // follow records which pins are shown, which one is dragged and when that changed; apply then
  // computes the scales for a moment, so follow has to come first. Growing in takes 220 ms and is
  // past half size at 110 ms.
  motion.follow(pins, std::nullopt, milliseconds(0), true);
  EXPECT_DOUBLE_EQ(scaleAt("a", 0), 0) << "nothing on its first frame";
  EXPECT_GT(scaleAt("a", 110), 0.5);
  EXPECT_DOUBLE_EQ(scaleAt("a", 220), 1);
  EXPECT_FALSE(motion.movingAt(milliseconds(220)));

  motion.follow(pins, QStringLiteral("b"), milliseconds(300), true);
  // Swelling takes 120 ms, from 300 to 420, and leaves the other pin at its full size.
  EXPECT_DOUBLE_EQ(scaleAt("b", 420), MarkerPinMotion::kDraggedScale);
  EXPECT_DOUBLE_EQ(scaleAt("a", 420), 1);
  motion.follow(pins, std::nullopt, milliseconds(500), true);
  // Settling starts at 500 and ends at 720. At 600 the scale is already below 1, so it has to rise
  // again to finish at 1.
  EXPECT_LT(scaleAt("b", 600), 1) << "it overshoots on the way back";
  EXPECT_DOUBLE_EQ(scaleAt("b", 720), 1);

  // A pin that left the screen grows in again when it comes back.
  motion.follow({pins[1]}, std::nullopt, milliseconds(800), true);
  // Pin a was absent from the previous call and starts again from 0, while b was in both and keeps
  // its size.
  motion.follow(pins, std::nullopt, milliseconds(900), true);
  EXPECT_DOUBLE_EQ(scaleAt("a", 900), 0);
  EXPECT_DOUBLE_EQ(scaleAt("b", 900), 1);

  // With motion off everything stands at its end at once.
  MarkerPinMotion still;
  still.follow(pins, QStringLiteral("a"), milliseconds(0), false);
  still.apply(pins, milliseconds(0));
  EXPECT_DOUBLE_EQ(pins[0].scale, MarkerPinMotion::kDraggedScale);
  EXPECT_DOUBLE_EQ(pins[1].scale, 1);
}

}  // namespace
}  // namespace nolvex
