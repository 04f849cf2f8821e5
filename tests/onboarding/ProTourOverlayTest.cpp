// The tour overlay: its stops, when it starts by itself, how keys, clicks and requests drive it,
// and what it stores when it closes.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QMouseEvent>
#include <utility>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/TourCells.h"
#include "support/AppFixture.h"
#include "widgets/onboarding/ProTourOverlay.h"
#include "widgets/onboarding/TourCard.h"
#include "widgets/onboarding/TourCardParts.h"
#include "widgets/onboarding/TourStops.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

TEST(TourStops, TheTenStopsInOrder) {
  const auto& stops = tourStops();
  EXPECT_EQ(stops[0].title, "Your life, on one line");
  EXPECT_EQ(stops[0].body, "Plan it, live it, look back on it.");
  EXPECT_TRUE(stops[0].keys.isEmpty());
  EXPECT_FALSE(stops[0].target);
  EXPECT_EQ(stops[2].keys, (QStringList{"Drag the middle", "Drag an edge", "Ctrl+Z"}));
  EXPECT_EQ(stops[8].body, "Scenes, sounds, fonts. Motion when you want it.");
  EXPECT_EQ(stops[9].title, "Ready");
  EXPECT_FALSE(stops[9].target);
  // The first and last stops point at nothing, and four stops in a row share the timeline, so
  // moving between those keeps the same anchor.
  const std::array<std::optional<TourTarget>, 10> targets{
      std::nullopt,         TourTarget::Timeline, TourTarget::Timeline, TourTarget::Timeline,
      TourTarget::Timeline, TourTarget::Toolbar,  TourTarget::Widgets,  TourTarget::Search,
      TourTarget::Settings, std::nullopt};
  for (std::size_t i = 0; i < stops.size(); ++i) {
    EXPECT_EQ(stops[i].target, targets[i]) << i;
    // The demo's enum value is the stop's index. Reordering either the stops or the enum alone
    // would put a scene beside the wrong text.
    EXPECT_EQ(stops[i].demo, static_cast<TourDemo>(i)) << i;
  }
}

// Counts the mouse events that reach the region under the overlay.
class MouseCounter final : public QWidget {
 public:
  using QWidget::QWidget;
  int events = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++events; }
  void mouseReleaseEvent(QMouseEvent*) override { ++events; }
};

// Drives the overlay over a real window and reads results back through the container. Stored
// versions, anchors and the motion switch are set before open(), because the overlay may start its
// tour while open() drains events.
class ProTourOverlayTest : public AppFixture {
 protected:
  // The expected positions in these tests are worked out from this window size.
  ProTourOverlayTest() { window_.resize(1360, 860); }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }

  // Changes one field of the current settings, so the others keep their values. A failed
  // ASSERT_TRUE leaves just this helper; the calling test runs on. The drain lets the change reach
  // the provider before the overlay is made.
  void storeGuideSeen(std::int64_t version) {
    CompanionSettings companion = container().read(companionSettingsProvider);
    companion.guideSeenVersion = version;
    ASSERT_TRUE(settings().setCompanionSettings(companion));
    drainEvents();
  }
  // Drains first, since the value comes from the provider and a write made by closing the tour may
  // still be on its way there.
  std::int64_t guideSeen() {
    drainEvents();
    return container().read(companionSettingsProvider).guideSeenVersion;
  }

  // The window with a timeline stand-in and the overlay over it, as the shell stacks them.
  ProTourOverlay& open() {
    // Made before the overlay, because later siblings stack higher in Qt; the other way round,
    // clicks would hit the counter first.
    timeline_ = new MouseCounter(&window_);
    timeline_->setGeometry(0, 400, 1360, 460);
    overlay_ = new ProTourOverlay(container(), &window_);
    overlay_->setGeometry(0, 0, 1360, 860);
    window_.show();
    drainEvents();
    return *overlay_;
  }

  // Sends the key straight to the overlay, so focus plays no part, and keeps whether it was
  // accepted for the test to check. With repeat set, the event looks like one from a held key.
  void press(Qt::Key key, bool repeat = false) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(overlay_, &down);
    lastAccepted_ = down.isAccepted();
  }

  // Gives the labels in the order findChildren meets the buttons, so comparisons check their order
  // as well as their text. The tour must be running with a card.
  QStringList buttons() {
    QStringList texts;
    for (QPushButton* button : overlay_->card()->findChildren<QPushButton*>()) {
      texts << button->text();
    }
    return texts;
  }

  // Owns both child widgets through Qt's parent link, so the pointers below are not deleted by
  // hand. As a member of the derived fixture it is destroyed before the AppFixture base, which
  // lets the overlay's destructor still use the container.
  QWidget window_;
  MouseCounter* timeline_ = nullptr;
  ProTourOverlay* overlay_ = nullptr;
  bool lastAccepted_ = false;
};

TEST_F(ProTourOverlayTest, ANewUserSeesTheFirstStopOnceTheSettingsLoad) {
  ProTourOverlay& tour = open();
  EXPECT_TRUE(tour.running());
  EXPECT_TRUE(tour.isVisible());
  EXPECT_EQ(tour.index(), 0);
  EXPECT_TRUE(container().read(tourRunningProvider));
  ASSERT_NE(tour.card(), nullptr);
  EXPECT_EQ(buttons(), (QStringList{"Skip", "Show me"}));
  EXPECT_NE(tour.card()->findChild<QWidget*>(QStringLiteral("tourBunny")), nullptr);
  // Centred, with no hole.
  EXPECT_NEAR(tour.card()->geometry().center().x(), 680, 1);
  EXPECT_FALSE(tour.paintedHole());

  press(Qt::Key_Escape);
  EXPECT_FALSE(tour.running());
  EXPECT_FALSE(tour.isVisible());
  EXPECT_FALSE(container().read(tourRunningProvider));
  // Leaving at the first stop counts as having seen the tour: a tour that started by itself stores
  // 11 on Escape just as it does when finished.
  EXPECT_EQ(guideSeen(), 11);
}

TEST_F(ProTourOverlayTest, ASeenTourStaysAwayAfterARestart) {
  storeGuideSeen(11);
  ProTourOverlay& tour = open();
  EXPECT_FALSE(tour.running());
  EXPECT_FALSE(tour.isVisible());
}

TEST_F(ProTourOverlayTest, AtTenItNeverStartsByItselfAndARequestedTourWritesNothing) {
  storeGuideSeen(10);
  ProTourOverlay& tour = open();
  EXPECT_FALSE(tour.running());
  startProTour(container());
  EXPECT_TRUE(tour.running());
  // The same close that stores 11 for a self-started tour must leave the 10 alone after a
  // requested one.
  tour.close();
  EXPECT_EQ(guideSeen(), 10);
}

TEST_F(ProTourOverlayTest, KeysMoveThroughTheStopsAndAreAlwaysConsumed) {
  ProTourOverlay& tour = open();
  // There is no stop before the first, so the index stays at 0, yet the key is still taken and
  // does not travel on to the window.
  press(Qt::Key_Left);
  EXPECT_TRUE(lastAccepted_);
  EXPECT_EQ(tour.index(), 0);
  press(Qt::Key_Right);
  EXPECT_EQ(tour.index(), 1);
  // Auto-repeated presses are accepted without moving, so holding the key cannot race through the
  // stops.
  press(Qt::Key_Right, true);
  press(Qt::Key_Right, true);
  EXPECT_TRUE(lastAccepted_);
  EXPECT_EQ(tour.index(), 1) << "a held key moves one stop";
  // Return and Space each step forward like Right: 1 to 2 to 3.
  press(Qt::Key_Return);
  press(Qt::Key_Space);
  EXPECT_EQ(tour.index(), 3);
  EXPECT_EQ(buttons(), (QStringList{"Skip", "Back", "Next"}));
  const auto* dots = tour.card()->findChild<TourDots*>();
  ASSERT_NE(dots, nullptr);
  // The dots stand for stops 1 to 8, as the first and last cards have none. Stop 3 is therefore
  // dot 2, and the active dot is the 18-wide pill.
  EXPECT_EQ(dots->count(), 8);
  EXPECT_EQ(dots->active(), 2);
  EXPECT_DOUBLE_EQ(dots->pillRects()[2].width(), 18);
  press(Qt::Key_Left);
  EXPECT_EQ(tour.index(), 2);
  // A key that the tour has no use for is left unaccepted.
  press(Qt::Key_A);
  EXPECT_FALSE(lastAccepted_);

  // Seven steps from stop 2 reach stop 9, the last.
  for (int i = 0; i < 7; ++i) press(Qt::Key_Right);
  EXPECT_EQ(tour.index(), 9);
  EXPECT_EQ(buttons(), (QStringList{"Start planning"}));
  EXPECT_EQ(tour.card()->findChild<TourDots*>(), nullptr);
  // On the last stop a forward key finishes the tour and stores it as seen.
  press(Qt::Key_Space);
  EXPECT_FALSE(tour.running());
  EXPECT_EQ(guideSeen(), 11);
}

TEST_F(ProTourOverlayTest, ARequestBringsARunningTourBackToItsFirstStop) {
  ProTourOverlay& tour = open();
  for (int i = 0; i < 5; ++i) tour.next();
  EXPECT_EQ(tour.index(), 5);
  startProTour(container());
  EXPECT_EQ(tour.index(), 0);
  EXPECT_TRUE(tour.running());
}

TEST_F(ProTourOverlayTest, TheHoleFollowsTheAnchorAndSwallowsClicks) {
  container().set(tourAnchorsProvider, QMap<TourTarget, QRectF>{
                                           {TourTarget::Timeline, QRectF(0, 420, 1360, 440)}});
  ProTourOverlay& tour = open();
  tour.next();
  const auto hole = tour.paintedHole();
  ASSERT_TRUE(hole) << "the first hole is not animated";
  // The anchor grows by 8 on each side to (-8, 412, 1376, 456) and is then cut at the window,
  // which leaves 1360 by 448 from y 412.
  EXPECT_EQ(*hole, QRectF(0, 412, 1360, 448));
  // No room below the hole: the card stands above it.
  EXPECT_EQ(tour.card()->geometry().top(), 412 - 14 - 330);

  // Inside the hole, the click lands on the overlay, which keeps it.
  QWidget* hit = window_.childAt(600, 600);
  // The point lies over both the timeline and the hole. childAt must find the overlay, so the hole
  // is just painted and is no gap in the widget.
  EXPECT_EQ(hit, &tour);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, QPointF(600, 600), QPointF(600, 600), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(hit, &click);
    EXPECT_TRUE(click.isAccepted());
  }
  EXPECT_EQ(timeline_->events, 0);
  EXPECT_TRUE(tour.running());
}

TEST_F(ProTourOverlayTest, TheHoleGrowsOutOfTheCentreOverItsMove) {
  // The fixture starts with motion off, so a test of movement has to switch it on, here before the
  // overlay exists.
  container().set(motionEnabledProvider, true);
  container().set(tourAnchorsProvider, QMap<TourTarget, QRectF>{
                                           {TourTarget::Timeline, QRectF(0, 420, 1360, 440)}});
  ProTourOverlay& tour = open();
  EXPECT_FALSE(tour.paintedHole());
  tour.next();
  // 160 ms lies inside the move, so the hole must be between its start and the full 1360 width,
  // with its top still below 412. The next run brings the total to 360 ms, by which time it has
  // arrived.
  frames().advance(std::chrono::milliseconds(160));
  const auto midway = tour.paintedHole();
  ASSERT_TRUE(midway);
  EXPECT_GT(midway->width(), 680);
  EXPECT_LT(midway->width(), 1360);
  EXPECT_GT(midway->top(), 412);
  frames().run(std::chrono::milliseconds(200));
  EXPECT_EQ(tour.paintedHole(), QRectF(0, 412, 1360, 448));
  // Four steps go from stop 1 to stop 5, past the other timeline stops to the toolbar.
  tour.next();
  tour.next();
  tour.next();
  tour.next();
  frames().run(std::chrono::milliseconds(400));
  EXPECT_FALSE(tour.paintedHole()) << "no toolbar anchor reported: the hole closes";
}

TEST_F(ProTourOverlayTest, TheCardRisesInGlidesBetweenPlacesAndTheDotsFollowTheStop) {
  container().set(motionEnabledProvider, true);
  container().set(tourAnchorsProvider,
                  QMap<TourTarget, QRectF>{{TourTarget::Timeline, QRectF(0, 420, 1360, 440)},
                                           {TourTarget::Toolbar, QRectF(100, 40, 600, 40)}});
  ProTourOverlay& tour = open();
  // Lets the first card's entrance end, so what follows belongs to the second stop alone.
  frames().run(std::chrono::milliseconds(400));
  tour.next();
  // Above the timeline's hole, after a centred card: no glide, only the entrance.
  EXPECT_DOUBLE_EQ(tour.card()->opacity(), 0);
  // The card's place is 412 - 14 - 330 = 68, and it enters from 10 pixels lower.
  EXPECT_EQ(tour.card()->y(), 68 + 10);
  frames().advance(std::chrono::milliseconds(130));
  EXPECT_GT(tour.card()->opacity(), 0.5);
  EXPECT_LT(tour.card()->opacity(), 1);
  frames().run(std::chrono::milliseconds(200));
  EXPECT_DOUBLE_EQ(tour.card()->opacity(), 1);
  // A 360-wide card centred on the full-width hole starts at (1360 - 360) / 2 = 500.
  EXPECT_EQ(tour.card()->geometry().topLeft(), QPoint(500, 68));
  EXPECT_EQ(tour.card()->graphicsEffect(), nullptr) << "an opaque card draws without an effect";
  ASSERT_NE(tour.card()->dots(), nullptr);
  EXPECT_EQ(tour.card()->dots()->pillRects()[0].width(), 18) << "fresh dots do not animate";

  tour.next();
  const auto widths = [&] {
    const auto rects = tour.card()->dots()->pillRects();
    return std::pair{rects[0].width(), rects[1].width()};
  };
  // No frame has passed since next(), so the dots must still show the old widths, 18 for the first
  // and 6 for the second. They swap over the frames that follow; dots starting at their final
  // widths would skip the movement.
  EXPECT_EQ(widths(), (std::pair{18.0, 6.0})) << "the dots start where the last stop's were";
  frames().advance(std::chrono::milliseconds(110));
  EXPECT_GT(widths().first, 6);
  EXPECT_LT(widths().first, 18);
  EXPECT_GT(widths().second, 6);
  frames().run(std::chrono::milliseconds(300));
  EXPECT_EQ(widths(), (std::pair{6.0, 18.0}));

  // Two more timeline stops, 3 and 4, which leave the card at x 500 for the glide.
  tour.next();
  tour.next();
  frames().run(std::chrono::milliseconds(400));
  tour.next();  // to the toolbar: below its hole, gliding from the timeline's card place
  EXPECT_EQ(tour.card()->x(), 500);
  frames().advance(std::chrono::milliseconds(160));
  EXPECT_LT(tour.card()->x(), 500);
  EXPECT_GT(tour.card()->x(), 220);
  frames().run(std::chrono::milliseconds(300));
  // The toolbar anchor grows to (92, 32, 616, 56). Its centre is 400, so the card starts at 400 -
  // 180 = 220, and the hole's bottom edge at 88 plus the gap of 14 gives the top.
  EXPECT_EQ(tour.card()->geometry().topLeft(), QPoint(220, 88 + 14));
}

TEST_F(ProTourOverlayTest, WithMotionOffTheCardAndDotsStandStill) {
  container().set(tourAnchorsProvider, QMap<TourTarget, QRectF>{
                                           {TourTarget::Timeline, QRectF(0, 420, 1360, 440)}});
  ProTourOverlay& tour = open();
  tour.next();
  tour.next();
  // No frames are advanced here: the final opacity, place and pill width must hold as soon as
  // next() returns.
  EXPECT_DOUBLE_EQ(tour.card()->opacity(), 1);
  EXPECT_EQ(tour.card()->geometry().topLeft(), QPoint(500, 68));
  EXPECT_EQ(tour.card()->dots()->pillRects()[1].width(), 18);
}

TEST_F(ProTourOverlayTest, ClosingForgetsTheRunningFlagAndSoDoesDestroying) {
  ProTourOverlay& tour = open();
  EXPECT_TRUE(container().read(tourRunningProvider));
  // Deleting the child also takes it off window_'s list, so it is not deleted twice. From here
  // overlay_ points at nothing, and press() and buttons() can no longer be used; guideSeen() needs
  // just the container.
  delete &tour;
  EXPECT_FALSE(container().read(tourRunningProvider));
  EXPECT_EQ(guideSeen(), 0) << "destroying the overlay stores nothing";
}

}  // namespace
}  // namespace nolvex
