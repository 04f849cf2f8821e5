/*
 * Runs a HeroBunnyState through simulated time and checks what it says, how it moves, which
 * animation it picks and where it is drawn. The clock advances 0.033 s a tick, so a test reaches a
 * moment by counting ticks or by looping on clock(). Chance comes from a draw source handed to the
 * constructor, mostly a ScriptedDraws whose values are used up in order, so the expected results
 * depend on the order in which the state draws. Hour and chattiness come in with the facts of a
 * call, and deadlines are read as the distance from the clock after that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "models/dashboard/HeroBunnyState.h"

namespace nolvex {
namespace {

constexpr double kBunnyEps = 1e-9;

// Draws handed out in order, then a fixed value for every later draw.
struct ScriptedDraws {
  std::deque<double> next;
  double after = 0.5;

  // The returned function holds a pointer to this object, so the draws must outlive the state that
  // uses them and must stay at the same address. In return, values put into next later on reach a
  // state that is already running.
  HeroBunnyState::Random source() {
    return [this] {
      if (next.empty()) return after;
      const double value = next.front();
      next.pop_front();
      return value;
    };
  }
};

// Chattiness 0 as the default keeps idle lines out of the tests that do not ask for them, so they
// cannot disturb checks on speech.
HeroBunnyFacts factsAt(int hour, std::int64_t chattiness = 0) {
  return {.weekday = 2,
          .hour = hour,
          .themeId = QStringLiteral("ink"),
          .edge = CompanionEdge::gentle,
          .chattiness = chattiness};
}

class HeroBunnyStates : public ::testing::Test {
 protected:
  HeroBunnyStates() { bunny.setArea({1000, 300}); }

  void ticks(int count, const HeroBunnyFacts& facts) {
    for (int i = 0; i < count; ++i) bunny.tick(facts);
  }
  // Stops at the first tick that reaches the wanted time, so it can run over by up to one tick:
  // 1.5 s takes 46 ticks, which is 1.518 s.
  void secondsOf(double seconds, const HeroBunnyFacts& facts) {
    const double until = bunny.clock() + seconds;
    while (bunny.clock() < until) bunny.tick(facts);
  }
  QPointF onBunny() const { return bunny.centre(); }

  // Has to stay declared before bunny: members are built in this order and destroyed in reverse,
  // and the bunny's draw source points into draws.
  ScriptedDraws draws;
  HeroBunnyState bunny{draws.source(), BunnyVoice(CompanionRng(7))};
};

TEST_F(HeroBunnyStates, GreetsAtTick46ForFiveSecondsAndAgainAtEachNewPartOfTheDay) {
  ticks(45, factsAt(3));
  EXPECT_FALSE(bunny.speech());
  bunny.tick(factsAt(3));
  // 45 ticks end at 1.485 s and the 46th at 1.518 s, so the greeting falls due between the two.
  EXPECT_NEAR(bunny.clock(), 1.518, kBunnyEps);
  ASSERT_TRUE(bunny.speech());
  EXPECT_FALSE(bunny.speech()->text.isEmpty());
  EXPECT_NEAR(bunny.speech()->until, 1.518 + 5, kBunnyEps);
  secondsOf(5.1, factsAt(3));

  struct HourStep {
    int from;
    int to;
    bool greets;
  };
  // The parts of the day change on reaching hours 6, 12, 17 and 22; midnight is no border, as 23
  // and 0 both belong to the night. Each row starts at the hour where the row before ended, so the
  // tick at "from" causes no greeting of its own.
  const HourStep steps[] = {{3, 5, false},   {5, 6, true},   {6, 11, false},  {11, 12, true},
                            {12, 16, false}, {16, 17, true}, {17, 21, false}, {21, 22, true},
                            {22, 23, false}, {23, 0, false}};
  for (const HourStep& step : steps) {
    ticks(1, factsAt(step.from));
    bunny.tick(factsAt(step.to));
    // Only a line begun in this very tick has the full five seconds left, which tells a new
    // greeting from one still showing.
    const bool greeted =
        bunny.speech() && std::abs(bunny.speech()->until - bunny.clock() - 5) < 1e-6;
    EXPECT_EQ(greeted, step.greets) << step.from << " → " << step.to;
    // Lets a greeting run out, so that it cannot be mistaken for one in the next row.
    secondsOf(5.1, factsAt(step.to));
  }
}

TEST(HeroBunnyLines, StayFor3Point6SecondsPlusAPerCharacterShare) {
  struct Case {
    QString text;
    double seconds;
  };
  // Each character adds 0.045 s, so 40 of them give 3.6 + 1.8 = 5.4. The emoji takes two UTF-16
  // units in a QString but counts once, which makes the last text 5 characters long and not 6.
  const Case cases[] = {{QString(), 3.6},
                        {QString(40, QLatin1Char('x')), 5.4},
                        {QStringLiteral("zzz \U0001F608"), 3.6 + 0.045 * 5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(HeroBunnyState::lineSeconds(c.text), c.seconds, kBunnyEps) << c.text.toStdString();
  }
}

TEST_F(HeroBunnyStates, PlansIdleLinesByChattinessAndSaysThemWithoutAHold) {
  struct Case {
    std::int64_t chattiness;
    double ahead;  // with every draw 0.5
  };
  // The wait is a base plus a span scaled by the draw: 45 + 27.5 = 72.5 s at chattiness 1 and 20 +
  // 15 = 35 s at chattiness 2.
  const Case cases[] = {{1, 45 + 55 * 0.5}, {2, 20 + 30 * 0.5}};
  for (const Case& c : cases) {
    ScriptedDraws half;
    HeroBunnyState fresh(half.source(), BunnyVoice(CompanionRng(3)));
    fresh.setArea({1000, 300});
    while (fresh.clock() < 14) fresh.tick(factsAt(12, c.chattiness));
    // The next line is planned from the tick that passed 14 s, not from 14 itself. The greeting
    // ended at about 6.5 s, so the line showing now is the idle one.
    EXPECT_NEAR(fresh.nextIdleLine(), fresh.clock() + c.ahead, kBunnyEps) << c.chattiness;
    ASSERT_TRUE(fresh.speech()) << c.chattiness;
    EXPECT_NEAR(fresh.speech()->until - fresh.clock(),
                HeroBunnyState::lineSeconds(fresh.speech()->text), kBunnyEps);
  }
}

TEST_F(HeroBunnyStates, QuietNeverSpeaksOnItsOwnBeyondTheGreeting) {
  int linesSaid = 0;
  double lastUntil = -1;
  // 20000 ticks are 660 s, far beyond the first idle check at 14 s and also beyond eight minutes
  // without a touch.
  for (int i = 0; i < 20000; ++i) {
    bunny.tick(factsAt(12, 0));
    // A line is recognised by its end time, so one that stays up over many ticks is counted once.
    // The start value -1 matches no real end time.
    if (bunny.speech() && bunny.speech()->until != lastUntil) {
      ++linesSaid;
      lastUntil = bunny.speech()->until;
    }
  }
  EXPECT_EQ(linesSaid, 1);
  // At chattiness 0 the plan is not moved on either; it still holds its starting value after 14 s
  // has long passed.
  EXPECT_DOUBLE_EQ(bunny.nextIdleLine(), 14.0);
}

TEST(HeroBunnyWalking, FreeWalkingStaysWithinTheEdgesAndNightStepsAreSlower) {
  // The fixed seed gives varied draws that are the same on each run, so a failing step number can
  // be reproduced.
  std::mt19937 engine(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  HeroBunnyState bunny([&] { return unit(engine); }, BunnyVoice(CompanionRng(1)));
  bunny.setArea({400, 200});
  bool walked = false;
  for (int i = 0; i < 10000; ++i) {
    // The hour jumps from 12 to 23 halfway without a new state, so the limits are also checked
    // across the change of pace.
    bunny.tick(factsAt(i < 5000 ? 12 : 23));
    walked = walked || bunny.walking();
    ASSERT_GE(bunny.position(), HeroBunnyState::kLeftmost - kBunnyEps) << i;
    ASSERT_LE(bunny.position(), HeroBunnyState::kRightmost + kBunnyEps) << i;
  }
  EXPECT_TRUE(walked);

  struct Case {
    int hour;
    double pixels;
  };
  // One tick at 46 pixels a second moves 46 * 0.033 = 1.518 pixels by day; at 25.3 it is 0.8349 by
  // night.
  for (const Case c : {Case{23, 25.3 * 0.033}, Case{12, 46 * 0.033}}) {
    // The first decision (tick 61) walks: a night draw of 0.3 or a day draw of 0.2, no turn.
    ScriptedDraws walk{{c.hour == 23 ? 0.3 : 0.2, 0.9, 0.1}};
    HeroBunnyState walker(walk.source(), BunnyVoice(CompanionRng(2)));
    walker.setArea({1000, 300});
    for (int i = 0; i < 61; ++i) walker.tick(factsAt(c.hour));
    ASSERT_TRUE(walker.walking()) << c.hour;
    EXPECT_EQ(walker.animation(), QStringLiteral("walk"));
    const double before = walker.position();
    walker.tick(factsAt(c.hour));
    // Position is a fraction of the area's width, so the difference is multiplied by the 1000
    // pixels set above. The sign counts too: without a turn the bunny moves to the right.
    EXPECT_NEAR((walker.position() - before) * 1000, c.pixels, 1e-9) << c.hour;
  }
}

TEST(HeroBunnyBehaviour, DrawsTheNextBehaviourByTheTimeOfDay) {
  struct Case {
    int hour;
    std::deque<double> draws;
    const char* animation;
    const char* followUp;
    bool walking;
    double seconds;
  };
  // The first draw picks the behaviour, and the rows sit on its borders: by day 0.44 still walks
  // and 0.45 jumps, at night 0.21 sleeps and 0.22 walks. Draws such as 4.5 / 6 lie in the middle
  // of a sixth, so rounding cannot tip them into the neighbouring choice. The last draw sets the
  // length where there is a range: for the calm daytime poses 0.0 gives 2.5 s and 1.0 gives 6 s.
  const Case cases[] = {
      {12, {0.44, 0.9, 0.0}, "walk", "walk", true, 2.5},
      {12, {0.45}, "jump", "idle", false, 1.2},
      {12, {0.58, 4.5 / 6, 1.0}, "vibing", "idle", false, 6.0},
      {12, {0.9, 5.5 / 6, 0.0}, "sway", "idle", false, 2.5},
      {2, {0.21, 0.5}, "sleepy", "sleepy", false, 12},
      {2, {0.22, 0.9, 0.0}, "walk", "walk", true, 2},
      {2, {0.52, 0.5, 0.0}, "curious", "idle", false, 3},
  };
  for (const Case& c : cases) {
    ScriptedDraws script{c.draws, 0.0};
    HeroBunnyState bunny(script.source(), BunnyVoice(CompanionRng(5)));
    bunny.setArea({1000, 300});
    // 60 ticks end at 1.98 s and the 61st at 2.013 s, where the first decision is made. The
    // greeting at tick 46 must not use up a scripted draw, or all the later ones would shift.
    for (int i = 0; i < 61; ++i) bunny.tick(factsAt(c.hour));
    EXPECT_EQ(bunny.animation(), QString::fromLatin1(c.animation)) << c.hour << c.draws[0];
    EXPECT_EQ(bunny.followUp(), QString::fromLatin1(c.followUp)) << c.animation;
    EXPECT_EQ(bunny.walking(), c.walking) << c.animation;
    EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), c.seconds, kBunnyEps) << c.animation;
    // The decision is the first animation start counted; the greeting before it adds none.
    EXPECT_EQ(bunny.replay(), 1);
  }
}

TEST(HeroBunnyBehaviour, SleepsOrLooksBoredAfterEightMinutesAway) {
  struct Case {
    double draw;
    const char* animation;
    const char* followUp;
    double seconds;
  };
  // The stay is 12 s plus ten times the draw: 0.5 gives 17 and 0.7 gives 19.
  for (const Case c : {Case{0.5, "sleepy", "sleepy", 17}, Case{0.7, "bored", "idle", 19}}) {
    ScriptedDraws constant{{}, c.draw};
    HeroBunnyState bunny(constant.source(), BunnyVoice(CompanionRng(5)));
    bunny.setArea({1000, 300});
    while (bunny.minutesAway() < 8) bunny.tick(factsAt(12));
    // The behaviour running when the eight minutes are up was chosen before, so the test waits for
    // the next start to see one chosen under the new rule.
    const int replays = bunny.replay();
    while (bunny.replay() == replays) bunny.tick(factsAt(12));
    EXPECT_EQ(bunny.animation(), QString::fromLatin1(c.animation));
    EXPECT_EQ(bunny.followUp(), QString::fromLatin1(c.followUp));
    EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), c.seconds, kBunnyEps);
  }
}

TEST_F(HeroBunnyStates, TheFourthTapWithinSixSecondsFlailsAndTheCountRestarts) {
  for (int i = 0; i < 3; ++i) {
    bunny.tap(onBunny(), factsAt(12));
    EXPECT_TRUE(bunny.animation() == QStringLiteral("hello") ||
                bunny.animation() == QStringLiteral("happy"));
    EXPECT_NEAR(bunny.speech()->until - bunny.clock(), 3, kBunnyEps);
    // Three pauses of 1.518 s put the fourth tap about 4.55 s after the first, inside the
    // six-second window.
    secondsOf(1.5, factsAt(12));
  }
  bunny.tap(onBunny(), factsAt(12));
  EXPECT_EQ(bunny.animation(), QStringLiteral("flail"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 2.2, kBunnyEps);
  EXPECT_NEAR(bunny.speech()->until - bunny.clock(), 3, kBunnyEps);
  // The flail empties the list of taps, so the next tap counts as the first of a new series
  // instead of flailing again.
  EXPECT_TRUE(bunny.recentTaps().empty());
  bunny.tap(onBunny(), factsAt(12));
  EXPECT_NE(bunny.animation(), QStringLiteral("flail"));
  EXPECT_EQ(bunny.recentTaps().size(), 1u);
}

TEST_F(HeroBunnyStates, TapsSpreadOverMoreThanSixSecondsNeverFlail) {
  for (int i = 0; i < 6; ++i) {
    bunny.tap(onBunny(), factsAt(12));
    EXPECT_NE(bunny.animation(), QStringLiteral("flail")) << i;
    // Each pause lasts 64 ticks or 2.112 s, so a fourth tap comes 6.336 s after the first, which
    // has left the window by then.
    secondsOf(2.1, factsAt(12));
  }
}

TEST_F(HeroBunnyStates, HitsWithin85PercentOfItsSizeFromTheCentre) {
  const QPointF centre = onBunny();
  EXPECT_EQ(centre, QPointF(300, 246));
  struct Case {
    QPointF offset;
    bool hits;
  };
  // The radius is 0.85 * 72 = 61.2. The offset (44, 44) is about 62.2 away although both parts are
  // below 61.2, so the area is a circle and not a square.
  for (const Case c : {Case{{61.2, 0}, true}, Case{{0, -61.2}, true}, Case{{61.3, 0}, false},
                       Case{{44, 44}, false}}) {
    EXPECT_EQ(bunny.hits(centre + c.offset), c.hits) << c.offset.x() << "," << c.offset.y();
  }
}

TEST_F(HeroBunnyStates, WelcomesBackAfterEightMinutesAwayThenTheTapReactionReplacesIt) {
  draws.after = 0.5;
  while (bunny.minutesAway() < 8) bunny.tick(factsAt(12));
  const int replays = bunny.replay();
  bunny.tap(onBunny(), factsAt(12));
  EXPECT_EQ(bunny.replay(), replays + 2);  // "hello" for the welcome, then the tap's own
  // The tap's fixed three seconds replace the welcome line, whose time would depend on its length.
  EXPECT_NEAR(bunny.speech()->until - bunny.clock(), 3, kBunnyEps);
  EXPECT_DOUBLE_EQ(bunny.lastInteraction(), bunny.clock());

  // A miss after as long only welcomes back (the walk is not drawn: a draw of 0.7 ignores it).
  while (bunny.minutesAway() < 8) bunny.tick(factsAt(12));
  // Set only after the waiting loop, since the decisions made during those eight minutes would
  // otherwise use up the draw.
  draws.next = {0.7};
  // The bunny may have wandered anywhere by now, but a point at y 20 is 226 pixels above its
  // centre and misses it at any x.
  bunny.tap({900, 20}, factsAt(12));
  EXPECT_EQ(bunny.animation(), QStringLiteral("hello"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 1.8, kBunnyEps);
  EXPECT_NEAR(bunny.speech()->until - bunny.clock(),
              HeroBunnyState::lineSeconds(bunny.speech()->text), kBunnyEps);
  EXPECT_FALSE(bunny.target());
}

TEST(HeroBunnyMisses, AreIgnoredByTheDrawsElseTheBunnyWalksToTheClampedTarget) {
  struct Case {
    int hour;
    std::deque<double> draws;
    double x;
    std::optional<double> target;
  };
  // By day one draw below 0.7 makes the bunny walk; at night a draw below 0.4 has to come first.
  // Targets are held between 0.06 and 0.94. From the start at 300 pixels, 339 is too near to be
  // worth a walk and 341 is far enough.
  const Case cases[] = {
      {23, {0.4}, 700, std::nullopt}, {23, {0.39, 0.7}, 700, std::nullopt},
      {23, {0.39, 0.69}, 700, 0.7},   {12, {0.7}, 700, std::nullopt},
      {12, {0.69}, 700, 0.7},         {12, {0.0}, 990, 0.94},
      {12, {0.0}, 10, 0.06},          {12, {0.0}, 310, std::nullopt},
      {12, {0.0}, 339, std::nullopt}, {12, {0.0}, 341, 0.341},
  };
  for (const Case& c : cases) {
    ScriptedDraws script{c.draws, 0.0};
    HeroBunnyState bunny(script.source(), BunnyVoice(CompanionRng(5)));
    bunny.setArea({1000, 300});
    bunny.tap({c.x, 20}, factsAt(c.hour));
    EXPECT_EQ(bunny.target().has_value(), c.target.has_value()) << c.hour << " " << c.x;
    if (!c.target) continue;
    EXPECT_NEAR(*bunny.target(), *c.target, kBunnyEps);
    EXPECT_TRUE(bunny.walking());
    EXPECT_EQ(bunny.direction(), *c.target > 0.3 ? 1 : -1);
    EXPECT_EQ(bunny.animation(), QStringLiteral("walk"));
    // The 20 s keep the next decision from cutting the walk short; arriving ends it earlier.
    EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 20, kBunnyEps);
  }
}

TEST_F(HeroBunnyStates, ArrivesAtATappedTargetAndLooksCurious) {
  draws.next = {0.0};
  bunny.tap({900, 20}, factsAt(12));
  const double start = bunny.clock();
  while (bunny.walking()) bunny.tick(factsAt(12));
  EXPECT_LT(bunny.clock() - start, 20);
  // Steps of a fixed length would hardly end on 0.9 itself, so the exact comparison shows that
  // arrival sets the position to the target.
  EXPECT_DOUBLE_EQ(bunny.position(), 0.9);
  EXPECT_FALSE(bunny.target());
  EXPECT_EQ(bunny.animation(), QStringLiteral("curious"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 2.4, kBunnyEps);
}

TEST_F(HeroBunnyStates, AHoldOnTheBunnyLooksCuriousAndAsksForTheCoatAMissDoesNothing) {
  // Moves the clock off zero first, so that an untouched lastInteraction of 0 can be told from one
  // set to the current time.
  secondsOf(3, factsAt(12));
  const int replays = bunny.replay();
  EXPECT_FALSE(bunny.hold({900, 20}, factsAt(12)));
  EXPECT_EQ(bunny.replay(), replays);
  EXPECT_DOUBLE_EQ(bunny.lastInteraction(), 0);

  EXPECT_TRUE(bunny.hold(onBunny(), factsAt(12)));
  EXPECT_EQ(bunny.animation(), QStringLiteral("curious"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 2, kBunnyEps);
  EXPECT_DOUBLE_EQ(bunny.lastInteraction(), bunny.clock());
  EXPECT_FALSE(bunny.walking());
}

TEST_F(HeroBunnyStates, OneCompletionCheersAndThreeWithin150SecondsExciteForNineSeconds) {
  // Starts at about 8 s, when the greeting has gone and the nine excited seconds will reach to
  // about 17 s, across the idle check at 14 s. Chattiness 2 is needed, because at 0 the silence
  // would prove nothing.
  secondsOf(8, factsAt(12, 2));
  bunny.taskDone(factsAt(12, 2));
  EXPECT_EQ(bunny.animation(), QStringLiteral("cheer"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 1.8, kBunnyEps);
  EXPECT_NEAR(bunny.speech()->until - bunny.clock(), 4, kBunnyEps);
  bunny.taskDone(factsAt(12, 2));
  bunny.taskDone(factsAt(12, 2));
  EXPECT_TRUE(bunny.animation() == QStringLiteral("dance") ||
              bunny.animation() == QStringLiteral("excited"));
  EXPECT_NEAR(bunny.nextDecision() - bunny.clock(), 3, kBunnyEps);
  EXPECT_NEAR(bunny.excitedUntil() - bunny.clock(), 9, kBunnyEps);
  EXPECT_EQ(bunny.tasksCompleted(), 3);

  // The idle check at 14 s falls in the excited time after the line has gone: it plans the
  // next one and says nothing.
  const double lineGone = bunny.speech()->until;
  const double excitedUntil = bunny.excitedUntil();
  while (bunny.clock() < excitedUntil) {
    bunny.tick(factsAt(12, 2));
    // A line is already gone at the tick that reaches its end time, hence the comparison includes
    // equality.
    if (bunny.clock() >= lineGone) {
      EXPECT_FALSE(bunny.speech()) << bunny.clock();
    }
  }
  EXPECT_GT(bunny.nextIdleLine(), 14);
}

TEST_F(HeroBunnyStates, CompletionsOlderThan150SecondsNoLongerCount) {
  bunny.taskDone(factsAt(12));
  bunny.taskDone(factsAt(12));
  secondsOf(150.1, factsAt(12));
  bunny.taskDone(factsAt(12));
  EXPECT_EQ(bunny.animation(), QStringLiteral("cheer"));
  // Zero means that no excited time was ever started: the two old completions had dropped out
  // before the third was counted.
  EXPECT_DOUBLE_EQ(bunny.excitedUntil(), 0);
}

TEST(HeroBunnyLayout, PlacesShadowSpriteAndBubbleInTheArea) {
  ScriptedDraws none;
  HeroBunnyState bunny(none.source(), BunnyVoice(CompanionRng(1)));
  EXPECT_FALSE(bunny.hasArea());
  EXPECT_TRUE(bunny.spriteRect().isNull());
  bunny.setArea({1000, 300});
  EXPECT_DOUBLE_EQ(bunny.size(), 72);
  const QRectF shadow = bunny.shadowRect();
  // The shadow is 0.6 of the size wide and 0.12 high, centred on x 300 and on the sprite's lower
  // edge at 282: 300 - 21.6 = 278.4 and 282 - 4.32 = 277.68.
  EXPECT_NEAR(shadow.x(), 278.4, kBunnyEps);
  EXPECT_NEAR(shadow.y(), 277.68, kBunnyEps);
  EXPECT_NEAR(shadow.width(), 43.2, kBunnyEps);
  EXPECT_NEAR(shadow.height(), 8.64, kBunnyEps);
  EXPECT_EQ(bunny.spriteRect(), QRectF(264, 210, 72, 72));
  EXPECT_DOUBLE_EQ(bunny.bubbleBottom(), 204);

  struct Case {
    QSizeF area;
    double size;
    double bubbleLeft;
  };
  // The size is 0.3 of the height, at most 72, so a height of 240 just reaches the limit and 100
  // gives 30. The bubble starts 100 pixels left of the centre at 0.3 of the width, but not before
  // 8: a width of 2000 gives 600 - 100 = 500, while 300 would give -10 and is raised to 8.
  const Case cases[] = {{{200, 300}, 72, 8},
                        {{215, 300}, 72, 8},
                        {{1000, 100}, 30, 200},
                        {{300, 300}, 72, 8},
                        {{2000, 240}, 72, 500}};
  for (const Case& c : cases) {
    bunny.setArea(c.area);
    EXPECT_NEAR(bunny.size(), c.size, kBunnyEps) << c.area.width() << "×" << c.area.height();
    EXPECT_NEAR(bunny.bubbleLeft(), c.bubbleLeft, kBunnyEps) << c.area.width();
  }
}

}  // namespace
}  // namespace nolvex
