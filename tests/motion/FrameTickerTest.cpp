// The one frame ticker: who it calls, when it runs, and its capped rate.

#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>
#include <vector>

#include "core/motion/FrameTicker.h"
#include "core/motion/MotionCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A ticker on a hand-driven source. The ticker owns the source, so frames is a borrowed pointer
// that stays good for as long as the ticker holds it.
struct Ticker {
  ManualFrameSource* frames;
  FrameTicker ticker;

  explicit Ticker(microseconds interval = microseconds(16667))
      : Ticker(std::make_unique<ManualFrameSource>(interval)) {}

 private:
  // Members are initialised in declaration order, so source.get() runs before the move empties
  // source. With ticker declared before frames, the pointer would be null.
  explicit Ticker(std::unique_ptr<ManualFrameSource> source)
      : frames(source.get()), ticker(std::move(source)) {}
};

TEST(FrameTickerTest, RunsOnlyWhileASubscriberRunsAndCallsEachFrameWithItsTimes) {
  Ticker t;
  std::vector<FrameTick> ticks;
  FrameSubscription a = t.ticker.subscribe([&](const FrameTick& tick) { ticks.push_back(tick); });
  EXPECT_FALSE(t.ticker.running());  // made stopped
  // The source's clock moves on although nobody runs, which is why the first tick below carries 32
  // ms.
  t.frames->advance(milliseconds(16));
  EXPECT_TRUE(ticks.empty());

  a.start();
  EXPECT_TRUE(t.ticker.running());
  t.frames->advance(milliseconds(16));
  t.frames->advance(milliseconds(17));
  ASSERT_EQ(ticks.size(), 2u);
  // time is the source's clock, 16 + 16 = 32 ms, while elapsed counts from this subscriber's
  // start: 16 ms, then 16 + 17 = 33 ms.
  EXPECT_EQ(ticks[0].time, milliseconds(32));
  EXPECT_EQ(ticks[0].elapsed, milliseconds(16));
  EXPECT_EQ(ticks[1].elapsed, milliseconds(33));

  a.start();  // already running: the elapsed time goes on
  // 33 + 10 = 43; a second start that reset the count would give 10.
  t.frames->advance(milliseconds(10));
  EXPECT_EQ(ticks.back().elapsed, milliseconds(43));

  a.stop();
  EXPECT_FALSE(t.ticker.running());
  a.start();  // a restart counts from zero again
  t.frames->advance(milliseconds(5));
  EXPECT_EQ(ticks.back().elapsed, milliseconds(5));
}

TEST(FrameTickerTest, DropsSubscribersWhoseHandleOrOwnerIsGone) {
  Ticker t;
  int calls = 0;
  auto owner = std::make_unique<QObject>();
  FrameSubscription owned = t.ticker.subscribe([&](const FrameTick&) { ++calls; }, {}, owner.get());
  std::optional<FrameSubscription> held = t.ticker.subscribe([&](const FrameTick&) { ++calls; });
  owned.start();
  held->start();
  EXPECT_EQ(t.ticker.subscribers(), 2);

  owner.reset();  // its subscriber goes with it, though the handle lives on
  EXPECT_EQ(t.ticker.subscribers(), 1);
  EXPECT_FALSE(owned.isRunning());
  t.frames->advance(milliseconds(16));
  // Both subscribers were started, so a count of 1 means that the frame reached held and passed
  // over the one whose owner died.
  EXPECT_EQ(calls, 1);

  held.reset();  // the last running subscriber: the frames stop
  EXPECT_EQ(t.ticker.subscribers(), 0);
  EXPECT_FALSE(t.ticker.running());
  t.frames->advance(milliseconds(16));
  EXPECT_EQ(calls, 1);
}

TEST(FrameTickerTest, SubscribersMayChangeTheTickerDuringAFrameAndErrorsStayInside) {
  Ticker t;
  std::vector<std::string> calls;
  // Both handles live outside the callback. A handle local to it would be destroyed on return and
  // take its new subscription with it.
  FrameSubscription late;
  std::optional<FrameSubscription> self;
  // Started before the other one, so the frame has to get past this exception for "self" to be
  // recorded, and nothing may escape from advance().
  FrameSubscription failing =
      t.ticker.subscribe([](const FrameTick&) { throw std::runtime_error("broken frame"); });
  self = t.ticker.subscribe([&](const FrameTick&) {
    calls.push_back("self");
    late = t.ticker.subscribe([&](const FrameTick&) { calls.push_back("late"); });
    late.start();
    self.reset();  // drops itself from inside its own call
  });
  failing.start();
  self->start();
  t.frames->advance(milliseconds(16));
  EXPECT_EQ(calls, std::vector<std::string>{"self"});  // one added now waits for the next frame
  // The second frame adds just "late": self's handle is gone, and the subscriber added during the
  // first frame now gets its turn.
  t.frames->advance(milliseconds(16));
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
  failing.stop();
  late.stop();
  EXPECT_FALSE(t.ticker.running());
}

TEST(FrameTickerTest, ACappedSubscriberKeepsItsRateWhateverTheDisplayRate) {
  struct Case {
    microseconds interval;
    const char* name;
  };
  // At 60 Hz the cap takes every second frame. At 144 Hz a period is about 4.8 frames, so the gaps
  // have to mix four and five frames to keep the average. At 30 Hz each frame is due.
  for (const Case& c : {Case{microseconds(16667), "60 Hz"}, Case{microseconds(6944), "144 Hz"},
                        Case{microseconds(33333), "30 Hz"}}) {
    Ticker t(c.interval);
    std::vector<microseconds> elapsed;
    int everyFrame = 0;
    FrameSubscription capped = t.ticker.subscribe(
        [&](const FrameTick& tick) { elapsed.push_back(tick.elapsed); }, FrameOptions{30});
    FrameSubscription full = t.ticker.subscribe([&](const FrameTick&) { ++everyFrame; });
    // 30 calls a second make a period of 1,000,000 / 30 = 33,333 whole microseconds.
    EXPECT_EQ(capped.period(), microseconds(33333)) << c.name;
    capped.start();
    full.start();
    t.frames->run(std::chrono::seconds(2));
    EXPECT_NEAR(static_cast<double>(elapsed.size()), 60, 1) << c.name;
    // The uncapped subscriber proves that the cap belongs to one subscription and not to the
    // ticker: over two seconds it gets about 120, 288 and 60 calls in the three cases.
    EXPECT_NEAR(everyFrame, 2e6 / static_cast<double>(c.interval.count()), 1) << c.name;
    for (size_t i = 1; i < elapsed.size(); ++i) {
      // Each call lands on the display frame nearest its due time, so two calls are never closer
      // than a period less one frame.
      EXPECT_GE((elapsed[i] - elapsed[i - 1]).count(), 33333 - c.interval.count()) << c.name;
    }
  }
}

TEST(FrameTickerTest, TheDisplaySourceDeliversFramesUntilStopped) {
  FrameTicker ticker(std::make_unique<DisplayFrameSource>());
  int frames = 0;
  FrameSubscription subscription = ticker.subscribe([&](const FrameTick&) { ++frames; });
  subscription.start();
  // This source delivers through the event loop, so the test has to pump it. The 2000 ms limit
  // turns a source that stays silent into a failed check instead of a hang.
  QElapsedTimer wait;
  wait.start();
  while (frames < 3 && wait.elapsed() < 2000) testing::drainEvents();
  EXPECT_GE(frames, 3);
  subscription.stop();
  EXPECT_FALSE(ticker.running());
  // Events are pumped for another 100 ms, so a frame that was still queued at the stop would show
  // up as a higher count.
  const int before = frames;
  wait.restart();
  while (wait.elapsed() < 100) testing::drainEvents();
  EXPECT_EQ(frames, before);
}

TEST(FrameTickerTest, TheDisplaySourceStopsFromInsideAFrameAndStartsAgain) {
  FrameTicker ticker(std::make_unique<DisplayFrameSource>());
  int frames = 0;
  // Declared before it is assigned, because the callback captures it by reference to stop it.
  FrameSubscription subscription;
  subscription = ticker.subscribe([&](const FrameTick&) {
    if (++frames % 2 == 0) subscription.stop();  // the last subscriber stops in its own frame
  });
  // The callback stops on even counts: frames 1 and 2 make the first round, 3 and 4 the second. A
  // frame arriving after the stop would break the exact totals.
  for (const int wanted : {2, 4}) {
    subscription.start();
    QElapsedTimer wait;
    wait.start();
    while (ticker.running() && wait.elapsed() < 2000) testing::drainEvents();
    EXPECT_FALSE(ticker.running());
    EXPECT_EQ(frames, wanted);
  }
}

TEST(FrameTickerTest, TestsGetAHandDrivenTickerAndMotionOff) {
  // The fixture is built as a plain object, so gtest does not run its SetUp; what is checked here
  // has to hold after construction alone. The using lines make its accessors callable from this
  // test, and TestBody is there because gtest's base class requires one.
  class Probe : public testing::AppFixture {
   public:
    void TestBody() override {}
    using AppFixture::container;
    using AppFixture::frames;
  } fixture;
  auto ticker = fixture.container().read(frameTickerProvider);
  EXPECT_FALSE(fixture.container().read(motionEnabledProvider));
  int calls = 0;
  FrameSubscription subscription = ticker->subscribe([&](const FrameTick&) { ++calls; });
  subscription.start();
  fixture.frames().advance(milliseconds(16));
  EXPECT_EQ(calls, 1);

  Container plain;  // outside tests motion is on until the desktop says otherwise
  EXPECT_TRUE(plain.read(motionEnabledProvider));
}

}  // namespace
}  // namespace nolvex
