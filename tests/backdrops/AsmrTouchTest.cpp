/*
 * Checks touch effects from the mouse press to the picture and sound they cause. A theme pack
 * decides the family of effects, the layer turns taps and its own automatic events into bubbles,
 * effects and sounds, and the catcher publishes presses and holds for whoever listens. Sounds go
 * to a recorder, random numbers come from a seeded generator, and time moves only through
 * simulated frames and timers fired by hand, so the results do not hang on the machine's speed.
 * Most layer tests call tapAt() directly; the last test joins both halves, with a press on the
 * catcher reaching the layer through the published point.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <random>

#include "BackdropFixture.h"
#include "shell/HeldTimers.h"
#include "state/ambience/AsmrTouchSignals.h"
#include "state/notifications/AlertTimers.h"
#include "state/sound/AsmrSfx.h"
#include "widgets/hero/AsmrTapCatcher.h"
#include "widgets/hero/AsmrTouchLayer.h"

namespace nolvex {
namespace {

// Keeps the name and volume of each sound in the order played, so tests can count sounds and look
// at the last one.
class RecordingSfx final : public AsmrSfx {
 public:
  void play(const QString& name, double volume) override { played.emplace_back(name, volume); }
  void taskDone() override {}
  std::vector<std::pair<QString, double>> played;
};

// The default sound belongs to the sparkle family, so an id without a rule of its own, such as
// "plain", gives a sparkle pack.
ThemePack packOf(const QString& id, AmbientSound sound = AmbientSound::meditation) {
  ThemePack pack;
  pack.id = id;
  pack.ambientSound = sound;
  return pack;
}

TEST(AsmrTouchRulesTest, FamiliesFollowTheIdThenTheSound) {
  struct FamilyCase {
    const char* id;
    AmbientSound sound;
    AsmrTouch family;
    bool stormy;
  };
  using S = AmbientSound;
  // The "matcha" and "winter" rows pair an id with a sound of another family to show that the id
  // wins. The "custom" rows have no rule for their id, so the sound decides. Being stormy is
  // separate from the rain family: "matcha" and lofiRain give rain, but only "gotham" here is
  // stormy.
  for (const FamilyCase& c :
       std::vector<FamilyCase>{{"koi", S::meditation, AsmrTouch::bubble, false},
                               {"gotham", S::meditation, AsmrTouch::rain, true},
                               {"matcha", S::fireplace, AsmrTouch::rain, false},
                               {"autumn", S::meditation, AsmrTouch::fire, false},
                               {"winter", S::ocean, AsmrTouch::snow, false},
                               {"custom", S::fireplace, AsmrTouch::fire, false},
                               {"custom", S::lofiRain, AsmrTouch::rain, false},
                               {"custom", S::winterWind, AsmrTouch::snow, false},
                               {"custom", S::koiPond, AsmrTouch::bubble, false},
                               {"custom", S::meditation, AsmrTouch::sparkle, false}}) {
    EXPECT_EQ(asmrTouchFor(packOf(QString::fromLatin1(c.id), c.sound)), c.family) << c.id;
    EXPECT_EQ(isStormyPack(packOf(QString::fromLatin1(c.id), c.sound)), c.stormy) << c.id;
  }
}

TEST(AsmrTouchRulesTest, ColourfulPacksDrawPastelsOthersWhiteAndSoundsHaveTheirNames) {
  EXPECT_EQ(touchParticleColor(packOf("koi"), [] { return 0.0; }), QColor(Qt::white));
  // 0.0 and 0.999 lie at the two ends of the random range, so the picks come from different places
  // in the palette. The leading FF of each value is full opacity.
  EXPECT_EQ(touchParticleColor(packOf("candypop"), [] { return 0.0; }).rgba(), 0xFFFFB3D1);
  EXPECT_EQ(touchParticleColor(packOf("bunny"), [] { return 0.999; }).rgba(), 0xFFC6F7B0);
  EXPECT_EQ(touchSoundName(TouchSound::chime, 3), QStringLiteral("chime_3"));
  // The number is brought into the range of the sounds there are, so a crunch with 5 becomes
  // crunch_1, while chime 3 stays 3. Thunder has a single sound and drops the number.
  EXPECT_EQ(touchSoundName(TouchSound::crunch, 5), QStringLiteral("crunch_1"));
  EXPECT_EQ(touchSoundName(TouchSound::thunder, 2), QStringLiteral("thunder"));
}

class AsmrTouchLayerTest : public testing::BackdropFixture {
 protected:
  // The recorder is declared below but already exists here, as member initialisers run before this
  // body. The override comes before a test makes its layer.
  AsmrTouchLayerTest() { container().overrideWith(asmrSfxProvider, std::shared_ptr<AsmrSfx>(sfx)); }

  std::unique_ptr<AsmrTouchLayer> shown(const ThemePack& pack, bool enabled = true) {
    auto layer = std::make_unique<AsmrTouchLayer>(container(), pack, enabled);
    // Replaces the layer's random source before it is shown, so sizes, colours and automatic
    // events repeat from run to run.
    layer->setRandom([this] { return uniform(generator); });
    layer->resize(400, 300);
    layer->show();
    return layer;
  }

  long thunders() const {
    return std::count_if(sfx->played.begin(), sfx->played.end(), [](const auto& played) {
      return played.first == QStringLiteral("thunder");
    });
  }

  // Flashes are counted from the layer's effects and thunders from the recorded sounds, so the
  // picture and the sound of a thunder are checked separately.
  static int flashes(const AsmrTouchLayer& layer) {
    return static_cast<int>(std::count_if(layer.effects().begin(), layer.effects().end(),
                                          [](const TouchEffect& e) { return e.flash; }));
  }

  std::shared_ptr<RecordingSfx> sfx = std::make_shared<RecordingSfx>();
  std::mt19937 generator{77};
  std::uniform_real_distribution<double> uniform{0.0, 1.0};
};

TEST_F(AsmrTouchLayerTest, BubbleTapsPopTheNearestBubbleAtItsCentreOrBlowANewOne) {
  auto layer = shown(packOf("koi"));
  layer->tapAt({100, 200});
  ASSERT_EQ(layer->bubbles().size(), 1u);
  const TouchBubble bubble = layer->bubbles()[0];
  EXPECT_EQ(QPointF(bubble.x, bubble.y), QPointF(100, 200));
  EXPECT_GE(bubble.radius, 12);
  EXPECT_LE(bubble.radius, 22);
  EXPECT_GE(bubble.rise, 26);
  EXPECT_LE(bubble.rise, 46);
  // Marks a tapped bubble: it may rise to 40 px above the top edge before it pops. The drift's own
  // bubbles have other values, which a later test uses to tell them apart.
  EXPECT_EQ(bubble.popY, -40);
  // It rises.
  frame();
  EXPECT_LT(layer->bubbles()[0].y, 200);

  // Copied again because the frame has moved the bubble.
  const TouchBubble risen = layer->bubbles()[0];
  // The tap lands 9 px outside the bubble's edge and still pops it, so the hit area is larger than
  // the drawn circle.
  layer->tapAt({risen.x + risen.radius + 9, risen.y});
  EXPECT_TRUE(layer->bubbles().empty());
  ASSERT_EQ(layer->effects().size(), 1u);
  // The pop appears at the bubble's centre, not at the place of the tap.
  EXPECT_EQ(layer->effects()[0].position, QPointF(risen.x, risen.y));
  EXPECT_TRUE(layer->effects()[0].rings);

  // One sound for blowing the bubble and one for popping it.
  ASSERT_EQ(sfx->played.size(), 2u);
  for (const auto& [name, volume] : sfx->played) {
    EXPECT_TRUE(name.startsWith(QStringLiteral("pop_"))) << name.toStdString();
    EXPECT_EQ(volume, 0.55);
  }
}

TEST_F(AsmrTouchLayerTest, TheDriftSpawnsNoBubbleWhileSixExistAndTappedOnesRiseOffTheTop) {
  auto layer = shown(packOf("koi"));
  // The taps fall at x = 30, 90 … 330. Their distance of 60 px is more than the largest radius of
  // 22 plus the 9 px margin seen above, so a tap does not pop its neighbour.
  for (int i = 0; i < 6; ++i) layer->tapAt({30.0 + 60 * i, 290});
  for (int i = 0; i < 30 * 6; ++i) {
    frame();
    // Checked after each of the 180 frames, as the count could pass six for just a moment.
    ASSERT_LE(layer->bubbles().size(), 6u) << i;
  }
  // Tapped bubbles pop only above the top edge (popY −40), then leave a pop effect silently.
  const size_t soundsBefore = sfx->played.size();
  // By then the tapped bubbles have left the top, from y = 290 up to −40, and whatever remains
  // came from the drift. Only taps make sounds, so the count must not change.
  framesFor(15);
  for (const TouchBubble& b : layer->bubbles()) EXPECT_NE(b.popY, -40);
  EXPECT_EQ(sfx->played.size(), soundsBefore);
}

TEST_F(AsmrTouchLayerTest, RainTapsThunderOnceForThreeQuickTapsAndRingOnlyLowDown) {
  auto layer = shown(packOf("gotham"));
  layer->tapAt({200, 240});  // 80 % of the height
  ASSERT_FALSE(layer->effects().empty());
  EXPECT_TRUE(layer->effects().back().rings);
  framesFor(0.5);
  layer->tapAt({200, 150});  // 50 %
  EXPECT_FALSE(layer->effects().back().rings);
  framesFor(0.5);
  layer->tapAt({200, 150});
  EXPECT_EQ(flashes(*layer), 1);
  EXPECT_EQ(thunders(), 1);
  EXPECT_EQ(sfx->played.back(), std::make_pair(QStringLiteral("thunder"), 0.6));
  // Stops before the last entry, which is the thunder. Writing i + 1 < size() also avoids
  // subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < sfx->played.size(); ++i) {
    EXPECT_TRUE(sfx->played[i].first.startsWith(QStringLiteral("drip_")));
    EXPECT_EQ(sfx->played[i].second, 0.5);
  }

  // The first three taps came at 0, 0.5 and 1 s. These come at 2, 3 and 3 s, with a full second's
  // pause among them, and bring no second thunder.
  framesFor(1);
  layer->tapAt({100, 100});
  framesFor(1);
  layer->tapAt({100, 100});
  layer->tapAt({120, 100});
  EXPECT_EQ(thunders(), 1);
}

TEST_F(AsmrTouchLayerTest, EffectsLiveTheirLifetimeAndTheSecondOfAPairWaitsItsTurn) {
  auto rain = shown(packOf("gotham"));
  rain->tapAt({10, 10});
  rain->tapAt({10, 10});
  rain->tapAt({10, 10});
  // Three taps at the same moment count as quick ones, so there is a flash to outlive the drops.
  ASSERT_EQ(flashes(*rain), 1);
  rain->setInputs(packOf("gotham"), false);  // no automatic drops from here on
  framesFor(1.7);
  EXPECT_EQ(rain->effects().size(), 1u);  // the taps' drops are gone, the flash stays
  // 1.7 + 1.6 = 3.3 s after the taps the flash is over too.
  framesFor(1.6);
  EXPECT_TRUE(rain->effects().empty());

  auto sparkle = shown(packOf("plain"));
  sparkle->setRandom([] { return 0.1; });  // below 0.3: every automatic event is a pair
  while (sparkle->effects().empty()) frame();
  ASSERT_EQ(sparkle->effects().size(), 2u);
  // Both effects of a pair enter the list together, the second with a birth time 0.25 s ahead.
  // effectsShown() leaves it out until the clock gets there, which the 0.3 s below cover.
  EXPECT_NEAR(sparkle->effects()[1].born - sparkle->effects()[0].born, 0.25, 1e-9);
  EXPECT_EQ(sparkle->effectsShown().size(), 1u);
  framesFor(0.3);
  EXPECT_EQ(sparkle->effectsShown().size(), 2u);
}

TEST_F(AsmrTouchLayerTest, DisabledTheEffectsPlayOutAndTheTickerStopsThenResumes) {
  auto layer = shown(packOf("plain"));
  layer->tapAt({50, 50});
  EXPECT_EQ(sfx->played.back().first.left(6), QStringLiteral("chime_"));
  EXPECT_EQ(sfx->played.back().second, 0.4);
  layer->setInputs(packOf("plain"), false);
  // Ignored while disabled: the single effect left is the one from before.
  layer->tapAt({60, 60});
  EXPECT_EQ(layer->effects().size(), 1u);
  // The ticker has to run on while an effect is still fading, and stops once the list is empty.
  EXPECT_TRUE(layer->ticking());
  framesFor(1.7);
  EXPECT_TRUE(layer->effects().empty());
  EXPECT_FALSE(layer->ticking());

  // A time on the layer's own clock, which stands still while the ticker is stopped, so it can be
  // compared with clock() below.
  const double next = layer->nextAuto();
  layer->setInputs(packOf("plain"), true);
  EXPECT_TRUE(layer->ticking());
  // Stops 0.04 s before the due time, so the frame that crosses it stays out of the loop; up to
  // there nothing may appear. The 0.1 s that follow lead past it.
  while (layer->clock() < next - 0.04) {
    frame();
    ASSERT_TRUE(layer->effects().empty());
  }
  framesFor(0.1);
  EXPECT_FALSE(layer->effects().empty());

  layer->tapAt({20, 20});
  // A pack of another family clears what is on screen, whereas switching the same pack off above
  // let its effects play out.
  layer->setInputs(packOf("winter"), true);
  EXPECT_TRUE(layer->effects().empty());
  EXPECT_TRUE(layer->bubbles().empty());
  EXPECT_EQ(layer->kind(), AsmrTouch::snow);
}

TEST_F(AsmrTouchLayerTest, HiddenTheLayerNeitherTicksNorRepaints) {
  auto layer = shown(packOf("plain"));
  frame();
  layer->hide();
  // Attached after hiding, so just the paints of the hidden time are counted.
  testing::PaintCounter counter(layer.get());
  const double clock = layer->clock();
  framesFor(2);
  // Delivers any repaint still waiting in the queue, which would otherwise be missed by the count.
  testing::drainEvents();
  EXPECT_FALSE(layer->ticking());
  EXPECT_EQ(layer->clock(), clock);
  EXPECT_EQ(counter.paints, 0);
  layer->show();
  EXPECT_TRUE(layer->ticking());
}

class AsmrTapCatcherTest : public testing::BackdropFixture {
 protected:
  AsmrTapCatcherTest() {
    // These timers wait to be fired by hand, so the hold's delay can be checked without waiting
    // for it.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
    window.resize(400, 300);
    catcher = new AsmrTapCatcher(container(), &window);
    catcher->resize(400, 300);
    // The window is the context of both connections, so they end with it and no later test's tap
    // calls back into this fixture.
    QObject::connect(&asmrTaps(), &AsmrPointNotifier::published, &window,
                     [this](QPoint at) { taps.push_back(at); });
    QObject::connect(&asmrHolds(), &AsmrPointNotifier::published, &window,
                     [this](QPoint at) { holds.push_back(at); });
    window.show();
  }

  void send(QEvent::Type type, QPointF at) {
    // A move has no button of its own but the left one still held; a release names the left button
    // with none held any more. The global point is worked out from the catcher, because points are
    // published in global coordinates. sendEvent() delivers at once, without the queue.
    QMouseEvent event(type, at, catcher->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(catcher, &event);
  }

  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
  QWidget window;
  AsmrTapCatcher* catcher = nullptr;
  std::vector<QPoint> taps;
  std::vector<QPoint> holds;
};

TEST_F(AsmrTapCatcherTest, APressHeldStillPublishesOneHoldAndMovingOrReleasingCancelsIt) {
  struct HoldCase {
    const char* what;
    std::optional<QPointF> moveTo;
    bool release;
    size_t holds;
  };
  // The cases at 12 and 13 px pin the limit: a pointer may wander 12 px and still count as still,
  // and one more pixel cancels the hold.
  for (const HoldCase& c : std::vector<HoldCase>{{"held still", std::nullopt, false, 1},
                                                 {"moved 12 px", QPointF(112, 100), false, 1},
                                                 {"moved 13 px", QPointF(113, 100), false, 0},
                                                 {"released", std::nullopt, true, 0}}) {
    taps.clear();
    holds.clear();
    send(QEvent::MouseButtonPress, {100, 100});
    ASSERT_EQ(taps.size(), 1u) << c.what;
    EXPECT_EQ(taps[0], catcher->mapToGlobal(QPoint(100, 100)));
    // Exactly one, so the case before has left no timer behind.
    ASSERT_EQ(timers->live().size(), 1u);
    EXPECT_EQ(timers->live()[0]->delay, std::chrono::milliseconds(480));
    if (c.moveTo) send(QEvent::MouseMove, *c.moveTo);
    if (c.release) send(QEvent::MouseButtonRelease, {100, 100});
    // Fires whatever timers are left. A cancelled hold has none, so the loop ends without
    // publishing.
    while (timers->fireNext()) {
    }
    EXPECT_EQ(holds.size(), c.holds) << c.what;
    if (c.holds) {
      // A hold is published where the press began, even after a move of 12 px.
      EXPECT_EQ(holds[0], taps[0]);
    }
    // Ends the press before the next case; for the released case this is a second release, which
    // must do nothing.
    send(QEvent::MouseButtonRelease, {100, 100});
  }
}

TEST_F(AsmrTapCatcherTest, APressOnTheCatcherMakesExactlyOneEffectOnTheLayerAbove) {
  // Made after the catcher, so it lies above it in the window. The window is already visible, so
  // the new child needs its own show().
  auto* layer = new AsmrTouchLayer(container(), packOf("plain"), true, &window);
  layer->resize(400, 300);
  layer->show();
  send(QEvent::MouseButtonPress, {200, 150});
  send(QEvent::MouseButtonPress, {200, 150});
  EXPECT_EQ(taps.size(), 2u);
  // Two presses, two effects: each press reaches the layer once, through the published point,
  // which the layer turns from global into its own coordinates.
  ASSERT_EQ(layer->effects().size(), 2u);
  EXPECT_EQ(layer->effects()[0].position, QPointF(200, 150));
}

}  // namespace
}  // namespace nolvex
