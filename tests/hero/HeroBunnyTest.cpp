/*
 * Drives the hero bunny through the signals that reach it in use: taps, holds, finished tasks, the
 * frame clock and the coat preview. Taps and holds are published in global coordinates, and the
 * tests then compare the bunny's state with what its sprite, shadow and bubble show. Random
 * choices come from a scripted queue and time from a hand-driven frame clock, so runs are
 * repeatable. The speech bubble is also tested alone for measuring, fonts, emoji and fading.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <chrono>
#include <deque>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/companion/BunnyLineBook.h"
#include "state/ambience/AsmrTouchSignals.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/sound/AsmrSfxPool.h"
#include "support/AppFixture.h"
#include "theme/BundledFonts.h"
#include "support/FakeAudio.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/hero/BunnyCoatDialog.h"
#include "widgets/hero/HeroBunny.h"
#include "widgets/common/SmallTextLift.h"
#include "widgets/hero/HeroBunnyBubble.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;

class HeroBunnies : public testing::AppFixture {
 protected:
  HeroBunnies() {
    // Installed before a bunny is made, so that sounds set off by taps and finished tasks go to
    // the fake.
    testing::installFakeAudio(container());
    window_.resize(1000, 300);
    window_.show();
  }
  // Dismissed dialogs are deleted later through the event queue. Flushing those deletions here
  // destroys them while the container, which belongs to the base class, is still alive.
  ~HeroBunnies() override {
    for (auto* layer : window_.findChildren<ModalLayer*>()) layer->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Creates a shown bunny owned by window_, with its random source reading draws_ from the front
  // and falling back to 0.5 once the queue is empty. An empty area leaves the window at its old
  // size and gives only the bunny a zero size. Events are drained before returning, so the layout
  // has settled when a test reads it.
  HeroBunny& make(bool animate, QSize area = {1000, 300}) {
    if (!area.isEmpty()) window_.resize(area);
    auto* bunny = new HeroBunny(container(), animate, &window_, [this] {
      if (draws_.empty()) return 0.5;
      const double next = draws_.front();
      draws_.pop_front();
      return next;
    });
    bunny->setGeometry(QRect(QPoint(), area));
    bunny->show();
    testing::drainEvents();
    return *bunny;
  }
  QPoint global(HeroBunny& bunny, QPointF local) { return bunny.mapToGlobal(local.toPoint()); }
  // Steps the bunny directly, which works even when its own ticking is off and needs no frame
  // clock.
  void ticks(HeroBunny& bunny, int count) {
    for (int i = 0; i < count; ++i) bunny.tick();
  }
  BunnyCoatDialog* coatDialog() { return window_.findChild<BunnyCoatDialog*>(); }

  QWidget window_;
  // Values handed out in order as the bunny's next random numbers; tests set it just before the
  // action that draws.
  std::deque<double> draws_;
};

TEST_F(HeroBunnies, TicksEvery33MsOnlyWhileAnimatingShownAndMotionIsOn) {
  container().set(motionEnabledProvider, true);
  HeroBunny& bunny = make(true);
  ASSERT_TRUE(bunny.isTicking());
  frames().run(milliseconds(1000));
  // 1000 ms at 33 ms a tick gives about 30 ticks; two steps of slack absorb how the frames line up
  // with the tick interval.
  EXPECT_NEAR(bunny.state().clock(), 30 * HeroBunnyState::kStep, 2 * HeroBunnyState::kStep);

  // One condition for ticking, with the actions that break and restore it. The loop breaks one at
  // a time while the others hold, so a failure names the condition that was ignored.
  struct Switch {
    const char* name;
    std::function<void()> off;
    std::function<void()> on;
  };
  const Switch switches[] = {
      {"animate", [&] { bunny.setAnimate(false); }, [&] { bunny.setAnimate(true); }},
      {"motion", [&] { container().set(motionEnabledProvider, false); },
       [&] { container().set(motionEnabledProvider, true); }},
      {"shown", [&] { bunny.hide(); }, [&] { bunny.show(); }},
  };
  for (const Switch& s : switches) {
    s.off();
    EXPECT_FALSE(bunny.isTicking()) << s.name;
    // Taken after switching off, so that the clock must stand still for the next 500 ms and then
    // move on from this same value once switched back on.
    const double standing = bunny.state().clock();
    frames().run(milliseconds(500));
    EXPECT_DOUBLE_EQ(bunny.state().clock(), standing) << s.name;
    s.on();
    EXPECT_TRUE(bunny.isTicking()) << s.name;
    frames().run(milliseconds(200));
    EXPECT_GT(bunny.state().clock(), standing) << s.name;
  }
}

TEST_F(HeroBunnies, TapsStillReactWhileStillAndTheirLineStaysUntilTicksResume) {
  HeroBunny& bunny = make(false);
  ticks(bunny, 220);  // past the greeting and its line, before the first idle line
  ASSERT_FALSE(bunny.state().speech());
  container().set(motionEnabledProvider, true);
  // Motion alone is not enough: this bunny was made with animate off.
  EXPECT_FALSE(bunny.isTicking());
  asmrTaps().publish(global(bunny, bunny.state().centre()));
  EXPECT_EQ(bunny.state().animation(), QStringLiteral("happy"));
  EXPECT_EQ(bunny.sprite()->config().animation, QStringLiteral("happy"));
  ASSERT_TRUE(bunny.state().speech());
  EXPECT_EQ(bunny.bubble()->text(), bunny.state().speech()->text);
  // Five seconds of frames would outlast the line if it were timed by the wall clock. It is
  // counted in ticks, and none happen here.
  frames().run(milliseconds(5000));
  EXPECT_TRUE(bunny.state().speech());

  bunny.setAnimate(true);
  frames().run(milliseconds(3200));
  EXPECT_FALSE(bunny.state().speech());
  EXPECT_TRUE(bunny.bubble()->text().isEmpty());
}

TEST_F(HeroBunnies, IgnoresTapsAndHoldsWhileHiddenOrWithoutAnArea) {
  HeroBunny& hidden = make(false);
  // Worked out while the bunny is still shown, so the later tap and hold are aimed exactly at it
  // and are ignored for being hidden, not for missing.
  const QPoint onIt = global(hidden, hidden.state().centre());
  hidden.hide();
  asmrTaps().publish(onIt);
  asmrHolds().publish(onIt);
  testing::drainEvents();
  EXPECT_EQ(hidden.state().replay(), 0);
  EXPECT_FALSE(coatDialog());
  // Deleting the child also removes it from window_, so the window won't delete it a second time.
  delete &hidden;

  // A 0 by 0 area has no place to stand, so even a tap at the widget's own origin must not count
  // as a hit.
  HeroBunny& empty = make(false, {0, 0});
  asmrTaps().publish(empty.mapToGlobal(QPoint()));
  EXPECT_EQ(empty.state().replay(), 0);
  EXPECT_FALSE(empty.sprite()->isVisible());
}

TEST_F(HeroBunnies, AHoldOnTheBunnyOpensTheCoatDialogOnlyWhileTheBunnyIsShown) {
  HeroBunny& bunny = make(false);
  asmrHolds().publish(global(bunny, {900, 20}));
  testing::drainEvents();
  EXPECT_FALSE(coatDialog());

  asmrHolds().publish(global(bunny, bunny.state().centre()));
  // The pose changes at once, while the dialog only opens when events are drained. That gap is
  // what the following hide() falls into.
  EXPECT_EQ(bunny.state().animation(), QStringLiteral("curious"));
  bunny.hide();  // gone before the dialog's code has loaded
  testing::drainEvents();
  EXPECT_FALSE(coatDialog());

  bunny.show();
  asmrHolds().publish(global(bunny, bunny.state().centre()));
  testing::drainEvents();
  EXPECT_TRUE(coatDialog());
}

TEST_F(HeroBunnies, FinishedTasksMakeItCheerThenDanceAndPraise) {
  HeroBunny& bunny = make(false);
  auto pool = container().read(asmrSfxPoolProvider);
  pool->taskDone();
  EXPECT_EQ(bunny.state().animation(), QStringLiteral("cheer"));
  ASSERT_TRUE(bunny.state().speech());
  EXPECT_FALSE(bunny.bubble()->text().isEmpty());
  // Together with the first, these make three finished tasks with no tick between them, which
  // turns the cheer into the dance.
  pool->taskDone();
  pool->taskDone();
  EXPECT_EQ(bunny.state().animation(), QStringLiteral("excited"));
  EXPECT_EQ(bunny.state().tasksCompleted(), 3);

  bunny.hide();
  // A hidden bunny doesn't count the task either, so the total stays at 3.
  pool->taskDone();
  EXPECT_EQ(bunny.state().tasksCompleted(), 3);
}

TEST_F(HeroBunnies, StandsItsSpriteShadowAndBubbleWhereTheAreaSays) {
  HeroBunny& bunny = make(false);
  // In a 1000 by 300 area the sprite is 72 px square with its bottom at 282, which is 18 px above
  // the area's lower edge.
  EXPECT_EQ(bunny.sprite()->geometry(), QRect(264, 210, 72, 72));
  EXPECT_FALSE(bunny.sprite()->config().mirror);
  const QRectF shadow = bunny.shadowRect();
  // Both offsets scale with the 72 px sprite: 264 + 0.2 × 72 = 278.4 across and 210 + 0.94 × 72 =
  // 277.68 down.
  EXPECT_NEAR(shadow.x(), 278.4, 1e-9);
  EXPECT_NEAR(shadow.y(), 277.68, 1e-9);
  asmrTaps().publish(global(bunny, bunny.state().centre()));
  // The bubble ends 6 px above the sprite's top edge at 210.
  EXPECT_DOUBLE_EQ(bunny.bubble()->bubbleRect().bottom(), 204);

  // A miss to the left turns it round: the sprite is drawn mirrored.
  draws_ = {0.0};
  asmrTaps().publish(global(bunny, {20, 20}));
  EXPECT_EQ(bunny.state().direction(), -1);
  EXPECT_TRUE(bunny.sprite()->config().mirror);

  // In a 200 px wide area the bunny stands close to the left side, so a bubble centred over it
  // would run out of the area; it is stopped 8 px from the edge instead.
  HeroBunny& narrow = make(false, {200, 300});
  asmrTaps().publish(global(narrow, narrow.state().centre()));
  EXPECT_GE(narrow.bubble()->bubbleRect().left(), 8);
  EXPECT_DOUBLE_EQ(narrow.state().bubbleLeft(), 8);
}

TEST_F(HeroBunnies, PaintsTheShadowAndAFilledBubbleWithTheLine) {
  HeroBunny& bunny = make(false);
  asmrTaps().publish(global(bunny, bunny.state().centre()));
  QImage image(bunny.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // Drawing only the children, without the window background, keeps the white fill wherever the
  // bunny paints nothing, which the last check relies on.
  bunny.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const QPoint shadowMiddle = bunny.shadowRect().center().toPoint() + QPoint(0, 2);
  EXPECT_LT(qGray(image.pixel(shadowMiddle)), 250);
  const QRectF bubble = bunny.bubble()->bubbleRect();
  // A few pixels inside the corner, so the sample misses the rounded edge and hits plain fill.
  EXPECT_EQ(image.pixel(bubble.topLeft().toPoint() + QPoint(3, 6)), 0xFFFFFCF5u);
  EXPECT_EQ(qGray(image.pixel(QPoint(qRound(bubble.left()) + 6, qRound(bubble.top()) - 40))), 255);
}

// A message handler is a plain function pointer and can't capture a local list, so the warnings it
// collects live in this static one. It outlasts a test and has to be cleared before use.
QStringList& fontWarnings() {
  static QStringList warnings;
  return warnings;
}

// The faces that borrow Kannada letters draw them from a font that has them, not as empty boxes
// from a font with no name, which Qt reports on every layout.
// When the window narrows into the touch preset the bubble's line is laid out again at the
// lifted size, so it is not painted larger than the box measured for it; and back again.
TEST_F(HeroBunnies, TheBubbleIsMeasuredAgainWhenSmallTextIsLifted) {
  QWidget root;
  auto* bubble = new HeroBunnyBubble(container(), &root);
  root.resize(1000, 600);
  root.show();
  testing::drainEvents();
  SmallTextLift lift(container(), &root);
  bubble->say(QStringLiteral("Stretch!"), std::nullopt);
  const QRectF desktop = bubble->bubbleRect();

  root.resize(600, 600);
  testing::drainEvents();
  ASSERT_TRUE(lift.lifted());
  const QRectF lifted = bubble->bubbleRect();
  EXPECT_GT(lifted.width(), desktop.width());

  root.resize(1000, 600);
  testing::drainEvents();
  // Exact equality shows that the lift leaves nothing behind once the window is wide again.
  EXPECT_EQ(bubble->bubbleRect(), desktop);
}

TEST_F(HeroBunnies, AFaceWithKannadaLettersFindsAFontForThem) {
  registerBundledFonts();
  fontWarnings().clear();
  // The handler replaces the previous one for the whole process and drops messages that don't
  // match, so it is put back right after rendering and before the expectation runs.
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.contains(QStringLiteral("OpenType support missing"))) fontWarnings() << message;
      });
  HeroBunnyBubble bubble(container());
  bubble.resize(300, 120);
  bubble.say(QString::fromUtf8("(\u0CA0_\u0CA0) (\uFF89\u0CA5\u76CA\u0CA5)\uFF89"), std::nullopt);
  QImage image(bubble.size(), QImage::Format_ARGB32_Premultiplied);
  bubble.render(&image);
  qInstallMessageHandler(before);
  EXPECT_TRUE(fontWarnings().isEmpty()) << fontWarnings().value(0).toStdString();
}

// Collects the regions a widget is asked to paint.
class PaintedRegions final : public QObject {
 public:
  // A filter on this widget sees only its own paint events, not those of the child widgets for
  // sprite and bubble.
  explicit PaintedRegions(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Adds the exact region of each paint event, so several small repaints are summed up. The base
    // call then returns false and the widget still paints as usual.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(HeroBunnies, AWalkingTickRepaintsOnlyAroundTheBunny) {
  HeroBunny& bunny = make(false);
  draws_ = {0.0};
  asmrTaps().publish(global(bunny, {900, 20}));  // a miss: it walks toward it
  ASSERT_TRUE(bunny.state().walking());
  // Flushes the repaints caused by the tap before the collector is installed, so that just the
  // tick's own repaint is recorded.
  testing::drainEvents();
  PaintedRegions regions(&bunny);
  // The tick has to clear the old position as well as draw the new one, so the allowed area joins
  // sprite and shadow from before and after, with 2 px of slack for rounding.
  const QRect before = bunny.sprite()->geometry().united(bunny.shadowRect().toAlignedRect());
  bunny.tick();
  testing::drainEvents();
  const QRect after = bunny.sprite()->geometry().united(bunny.shadowRect().toAlignedRect());
  EXPECT_FALSE(regions.painted.isEmpty());
  EXPECT_TRUE(before.united(after).adjusted(-2, -2, 2, 2).contains(regions.painted.boundingRect()))
      << regions.painted.boundingRect().width() << "×" << regions.painted.boundingRect().height();
}

TEST_F(HeroBunnies, WearsThePreviewedCoat) {
  HeroBunny& bunny = make(false);
  container().set(bunnyCoatPreviewProvider, std::optional<QRgb>(0xFFC2D4E8));
  testing::drainEvents();
  EXPECT_EQ(bunny.sprite()->config().coat, 0xFFC2D4E8u);
}

TEST_F(HeroBunnies, TheBubbleShowsABundledEmojiAfterTheLineAndNothingForAnUnknownCode) {
  const BunnyLineBook& book = bunnyLineBook();
  // Gathers the codes from the celebration set and the ordinary sets, so a line book entry without
  // a bundled picture fails here with its code in the message.
  QStringList codes = book.celebrationEmoji;
  for (const QStringList& set : book.emoji) codes += set;
  ASSERT_FALSE(codes.isEmpty());
  for (const QString& code : codes) {
    EXPECT_FALSE(HeroBunnyBubble::emojiPicture(code).isNull()) << code.toStdString();
  }

  HeroBunnyBubble bubble(container());
  bubble.placeBox(0, 200);
  bubble.say(QStringLiteral("hello you"), codes.front());
  EXPECT_TRUE(bubble.showsEmoji());
  EXPECT_TRUE(bubble.isVisible());
  const double withEmoji = bubble.bubbleRect().width();
  bubble.say(QStringLiteral("hello you"), QStringLiteral("ffff0"));
  EXPECT_FALSE(bubble.showsEmoji());
  // The text is the same both times, so the difference is the room taken by the emoji and its gap,
  // and an unknown code must not reserve it.
  EXPECT_NEAR(withEmoji - bubble.bubbleRect().width(), 22, 1);
  EXPECT_DOUBLE_EQ(bubble.opacity(), 1);
  bubble.say(std::nullopt, std::nullopt);
  EXPECT_TRUE(bubble.text().isEmpty());
  EXPECT_DOUBLE_EQ(bubble.opacity(), 0);  // motion off: the fade is over at once
  EXPECT_FALSE(bubble.isVisible());
}

TEST_F(HeroBunnies, TheBubbleFadesOverTheFrameClock) {
  container().set(motionEnabledProvider, true);
  HeroBunnyBubble bubble(container());
  bubble.placeBox(0, 200);
  bubble.say(QStringLiteral("a line"), std::nullopt);
  EXPECT_DOUBLE_EQ(bubble.opacity(), 0);
  // The fade lasts 220 ms, so 110 is its midpoint, and the 120 added below brings the total to
  // 230, just past the end.
  frames().advance(milliseconds(110));
  EXPECT_GT(bubble.opacity(), 0.5);  // eased out: most of the way at half the time
  EXPECT_GT(bubble.slide(), 0);
  frames().advance(milliseconds(120));
  EXPECT_DOUBLE_EQ(bubble.opacity(), 1);
  EXPECT_DOUBLE_EQ(bubble.slide(), 0);
}

}  // namespace
}  // namespace nolvex
