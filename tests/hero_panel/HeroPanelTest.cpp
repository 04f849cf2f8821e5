// The dashboard panel as a widget: its layers and their pointer rules, the clock over the tiles,
// the dock and its handle, the panel buttons' texts and actions, the backdrop's tint, the sheen
// and the glass picture it offers the tiles.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

#include "core/motion/MotionCells.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "screens/HomeScreen.h"
#include "state/ambience/AmbienceCells.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/IdleClock.h"
#include "state/shell/TopPaneHeight.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeMedia.h"
#include "support/PaintCounter.h"
#include "theme/ThemeCells.h"
#include "widgets/game/GameHubOverlay.h"
#include "widgets/hero/AsmrTouchLayer.h"
#include "widgets/hero/HeroBunny.h"
#include "widgets/hero/HeroClockLayer.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGlassPictures.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/hero/HeroPanelButtons.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/hero/HeroShimmer.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/hero/MediaOverlay.h"
#include "widgets/hero/PlacedTile.h"
#include "widgets/hero/TintedBackdrop.h"
#include "widgets/home/HeroClockOverlay.h"
#include "widgets/home/PaneOutline.h"

namespace nolvex {
namespace {

using std::chrono::milliseconds;

// Theme used by the fixture and the tip test. No text for its sound is given here, yet the button
// tips below expect "Midnight rain" for it, so another ambientSound means changing those texts
// too.
ThemePack cloudPack() {
  ThemePack pack;
  pack.id = QStringLiteral("clouds");
  pack.backdrop.liveScene = LiveSceneKind::cloudKingdom;
  pack.ambientSound = AmbientSound::cityRain;
  return pack;
}

// Runs a panel against a container whose platform registry and theme pack are replaced, with time
// driven by the fixture's frame source instead of the wall clock. The overrides go in first,
// before the constructor reads the settings. Tests change stored settings through storeTuning and
// provider state through container().set, then drain events so the widgets can react before
// anything is checked.
class HeroPanelTest : public testing::AppFixture {
 protected:
  HeroPanelTest() : media(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    // Registered under the media player's own channel name, so a file opened through the
    // controller ends up at this fake, and a test can push video frames through media->last().
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    container().overrideWith(activeThemePackProvider, cloudPack());
    // The moving defaults, not the still ones a new user starts with.
    EXPECT_TRUE(settings().setAmbientTuning(AmbientTuning::defaults()));
    testing::drainEvents();
  }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  AmbientTuning tuning() { return container().read(ambientTuningProvider); }
  // Copies the changes over the tuning in force now, so calls add up: a field not named keeps what
  // an earlier call gave it. To undo a change, a test has to name the field again. A failed ASSERT
  // here leaves only this helper; the test itself runs on.
  void storeTuning(const AmbientTuningChanges& changes) {
    ASSERT_TRUE(settings().setAmbientTuning(tuning().copyWith(changes)));
    testing::drainEvents();
  }
  // The size is fixed at 1360 by 360 because the expected geometry is worked out from it: the
  // handle's bar at x 657, the glass picture of 340 by 90, the glow centres. The caller owns the
  // panel, and as a local of the test it goes before the fixture's container that it was built on.
  std::unique_ptr<HeroPanel> openPanel(double maxHeight = 830) {
    auto panel = std::make_unique<HeroPanel>(container(), maxHeight);
    panel->resize(1360, 360);
    panel->show();
    testing::drainEvents();
    return panel;
  }
  // Steps through the span frame by frame, so animations pass through their middle states, then
  // drains what those frames queued. The fading clock test calls advance instead, where it needs a
  // single frame at an exact time.
  void moveFrames(milliseconds span) {
    frames().run(std::chrono::duration_cast<FrameTime>(span));
    testing::drainEvents();
  }

  // Shared with the registry, so the fake stays alive as long as either of them holds it.
  std::shared_ptr<testing::FakeMediaPlayer> media;
};

// Each present layer's place among the panel's children, bottom first.
QList<QWidget*> stackOf(const HeroPanel& panel) {
  // Qt keeps child widgets in their stacking order and moves them within this list when they are
  // raised or lowered, so reading children() front to back gives the layers from the bottom up.
  // isVisibleTo asks about the layer's own state relative to the panel, which leaves out layers
  // that are hidden without depending on the panel's window.
  QList<QWidget*> order;
  for (QObject* child : panel.children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisibleTo(&panel)) {
      order.append(widget);
    }
  }
  return order;
}

TEST_F(HeroPanelTest, TheLayersStackInOrderWithTheirPointerRules) {
  // One panel is taken through its states in turn: scene and bunny, particles of their own, media,
  // media filling the pane, and the game hub. Each stage starts from what the last one left, so
  // the order of the blocks matters.
  storeTuning({.bunny = true});
  auto panel = openPanel();
  ASSERT_TRUE(container().read(bunnyOnProvider));
  EXPECT_TRUE(panel->flags().bunnyLayer);
  auto* bunny = qobject_cast<HeroBunny*>(panel->bunnyLayer());
  ASSERT_TRUE(bunny);
  EXPECT_TRUE(bunny->animate());
  auto* scene = dynamic_cast<LiveThemeScene*>(panel->backdropLayer()->backdrop());
  ASSERT_TRUE(scene);
  // Without an override the scene draws its particles itself, which is why there is no separate
  // particle layer yet.
  EXPECT_TRUE(scene->inputs().showParticles);
  EXPECT_EQ(panel->particleLayer(), nullptr);
  ASSERT_TRUE(panel->touchLayer());
  ASSERT_TRUE(panel->contentLayer());
  // Comparing the whole list catches a layer too many as well as a wrong order. The bunny stands
  // above the touch layer but below the tiles.
  EXPECT_EQ(stackOf(*panel),
            (QList<QWidget*>{panel->backdropLayer(), panel->touchLayer(), bunny,
                             panel->contentLayer(), panel->clockLayer()}));
  for (QWidget* layer : stackOf(*panel)) EXPECT_EQ(layer->geometry(), panel->rect());
  // Without the clock its layer lets the pointer through to the tiles.
  EXPECT_TRUE(panel->clockLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));

  // The override moves the particles out of the scene into a layer of their own. That layer leaves
  // out its background, or it would cover the backdrop below, and the scene stops drawing
  // particles so that there are not two sets. The same scene pointer is read again, so the scene
  // has to be updated in place and not rebuilt.
  storeTuning({.particleOverride = QStringLiteral("winterSnow")});
  ASSERT_TRUE(panel->particleLayer());
  EXPECT_EQ(panel->particleLayer()->inputs().kind, LiveSceneKind::winterSnow);
  EXPECT_FALSE(panel->particleLayer()->inputs().showBackground);
  EXPECT_TRUE(panel->particleLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(scene->inputs().showParticles);
  // Index 0 is the backdrop, so 1 means directly on top of it and under the touch layer.
  EXPECT_EQ(stackOf(*panel).indexOf(panel->particleLayer()), 1);

  container().read(mediaPlayerControllerProvider).openFiles({QStringLiteral("/clips/a.mp4")});
  testing::drainEvents();
  ASSERT_TRUE(panel->mediaLayer());
  EXPECT_EQ(panel->touchLayer(), nullptr);
  EXPECT_EQ(panel->particleLayer(), nullptr);
  // The bunny is missing from this list as well: media takes the place of particles, touch effects
  // and bunny together, while the tiles stay above it.
  EXPECT_EQ(stackOf(*panel), (QList<QWidget*>{panel->backdropLayer(), panel->mediaLayer(),
                                               panel->contentLayer(), panel->clockLayer()}));
  // In this mode the tiles go too, and only the clock layer remains above the media.
  container().set(mediaDisplayModeProvider, MediaDisplayMode::imax);
  testing::drainEvents();
  EXPECT_EQ(panel->contentLayer(), nullptr);
  EXPECT_EQ(stackOf(*panel), (QList<QWidget*>{panel->backdropLayer(), panel->mediaLayer(),
                                               panel->clockLayer()}));

  // The media is cleared before the hub opens, so the missing tiles and touch layer below are the
  // hub's doing and not left over from the media.
  container().read(mediaPlayerControllerProvider).clear();
  container().set(gameHubOpenProvider, true);
  testing::drainEvents();
  EXPECT_TRUE(panel->flags().hub);
  EXPECT_EQ(panel->contentLayer(), nullptr);
  EXPECT_EQ(panel->touchLayer(), nullptr);
  // The hub lies 8 px inside the panel and loads its games the first time it opens.
  ASSERT_NE(panel->hubLayer(), nullptr);
  // For this panel that is a rectangle of 1344 by 344 at (8, 8).
  EXPECT_EQ(panel->hubLayer()->geometry(), panel->rect().adjusted(8, 8, -8, -8));
  // The overlay appears some time after the layer does, so the test waits for it instead of
  // looking once. The lambda follows hubLayer() without a check, which the ASSERT_NE above makes
  // possible.
  EXPECT_TRUE(testing::pumpUntil(
      [&] { return panel->hubLayer()->findChild<GameHubOverlay*>() != nullptr; }));
  container().set(gameHubOpenProvider, false);
  testing::drainEvents();
  EXPECT_EQ(panel->hubLayer(), nullptr);
}

// The bunny stops over a still wallpaper and walks on when it moves again: the same bunny, so it
// neither greets again nor jumps back to its starting place.
TEST_F(HeroPanelTest, AStillWallpaperStopsTheSameBunny) {
  storeTuning({.bunny = true});
  auto panel = openPanel();
  auto* bunny = qobject_cast<HeroBunny*>(panel->bunnyLayer());
  ASSERT_TRUE(bunny);
  EXPECT_TRUE(bunny->animate());
  storeTuning({.staticWallpaper = true});
  // The pointer is compared, not just the animate flag: a new bunny built standing still would
  // satisfy the flag but lose its place.
  EXPECT_EQ(panel->bunnyLayer(), bunny);
  EXPECT_FALSE(bunny->animate());
  storeTuning({.staticWallpaper = false});
  EXPECT_EQ(panel->bunnyLayer(), bunny);
  EXPECT_TRUE(bunny->animate());
}

TEST_F(HeroPanelTest, AStillWallpaperStopsEverySceneAndTheTouchEffects) {
  // Stored before the panel exists, so this covers layers that are built still, where the bunny
  // test covers one that is stopped while it runs.
  storeTuning({.staticWallpaper = true, .particleOverride = QStringLiteral("winterSnow")});
  auto panel = openPanel();
  auto* scene = dynamic_cast<LiveThemeScene*>(panel->backdropLayer()->backdrop());
  ASSERT_TRUE(scene && panel->particleLayer() && panel->touchLayer());
  for (LiveThemeScene* view : {scene, panel->particleLayer()}) {
    EXPECT_EQ(view->inputs().speed, 0);
    EXPECT_TRUE(view->inputs().still);
  }
  // Motion is switched on so that the empty effects list can only be explained by the still
  // wallpaper, not by animations being off altogether.
  container().set(motionEnabledProvider, true);
  panel->touchLayer()->tapAt(QPointF(200, 200));
  EXPECT_TRUE(panel->touchLayer()->effects().empty());
  // Turning the theme background off replaces the kind of backdrop, from a theme scene to the
  // ambient one, so the scene pointer taken above is not used past this line.
  storeTuning({.useThemeBackground = false});
  EXPECT_TRUE(dynamic_cast<LiveAmbientBackdrop*>(panel->backdropLayer()->backdrop()));
}

TEST_F(HeroPanelTest, TheIdleClockFadesTheTilesAndTakesTheirPlace) {
  container().set(motionEnabledProvider, true);
  auto panel = openPanel();
  container().set(idleClockActiveProvider, true);
  testing::drainEvents();
  ASSERT_TRUE(panel->clock());
  EXPECT_EQ(panel->clock()->objectName(), QStringLiteral("hero-clock"));
  EXPECT_FALSE(panel->clockLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The tiles are disabled as soon as the clock is asked for, while they are still partly visible,
  // so they take no clicks during the fade.
  EXPECT_FALSE(panel->contentLayer()->isEnabled());
  // First a look in the middle of the fade, then 220 ms more. The 380 ms together are past its
  // end, where the opacity must be exactly 0 and the tiles hidden, not merely invisible.
  moveFrames(milliseconds(160));
  EXPECT_GT(panel->contentOpacity(), 0);
  EXPECT_LT(panel->contentOpacity(), 1);
  moveFrames(milliseconds(220));
  EXPECT_EQ(panel->contentOpacity(), 0);
  EXPECT_FALSE(panel->contentLayer()->isVisible());
  EXPECT_EQ(static_cast<_HeroClockLayer*>(panel->clockLayer())->opacity(), 1);
  // A click where a tile could be reaches the clock, not the canvas.
  QWidget* hit = panel->childAt(680, 200);
  // childAt gives the deepest widget at the point, which may be a child of the clock, hence the
  // isAncestorOf check beside the plain comparison.
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit == panel->clock() || panel->clock()->isAncestorOf(hit));

  container().set(idleClockActiveProvider, false);
  testing::drainEvents();
  // Long enough for both directions to finish: the tiles are back at full opacity, and the clock
  // that faded out has been removed and not just hidden.
  moveFrames(milliseconds(400));
  EXPECT_EQ(panel->contentOpacity(), 1);
  EXPECT_TRUE(panel->contentLayer()->isEnabled());
  EXPECT_EQ(panel->clock(), nullptr);
}

TEST_F(HeroPanelTest, TheClockLayerSwapsInAFreshClockOverTheOneFadingOut) {
  container().set(motionEnabledProvider, true);
  auto panel = openPanel();
  auto* layer = static_cast<_HeroClockLayer*>(panel->clockLayer());
  container().set(idleClockActiveProvider, true);
  testing::drainEvents();
  // Longer than the 360 ms fade, so the first clock is at full opacity when it is sent away and
  // the numbers in the table start from 1.
  moveFrames(milliseconds(400));
  // A QPointer, because the layer destroys the clock once it has faded out. The pointer then turns
  // null by itself, which the last step checks; a plain pointer would dangle.
  const QPointer<HeroClockOverlay> first = panel->clock();
  ASSERT_TRUE(first);
  container().set(idleClockActiveProvider, false);
  testing::drainEvents();
  QPointer<HeroClockOverlay> second;
  // Coming in on an ease-out cubic, going out on an ease-in cubic run backwards, 360 ms each;
  // the clock comes back while the first one is a quarter of the way out.
  struct Step {
    // Time since the step before, not since the start. The steps end 90, 180 and 480 ms after the
    // first clock starts to leave, which is 0, 90 and 390 ms after the second one arrives. The
    // last step is therefore past 360 ms for both.
    int ms;
    bool showAfter;  // the clock is asked for again after the step
    double firstOpacity;   // negative: gone
    double secondOpacity;  // negative: not there (yet or any more)
  };
  const Step steps[] = {
      {90, true, 0.421875, 0.0},   // (1 − ¼)³ out; the fresh clock starts from nothing
      {90, false, 0.125, 0.578125},  // (1 − ½)³ out; 1 − (1 − ¼)³ in
      {300, false, -1, 1.0},
  };
  for (const Step& step : steps) {
    // One frame exactly that much later.
    frames().advance(std::chrono::duration_cast<FrameTime>(milliseconds(step.ms)));
    testing::drainEvents();
    // The second clock is asked for after the frame has been drawn, and no further frame passes
    // before the checks, so it is still at 0 while the first one stands at 0.421875.
    if (step.showAfter) {
      container().set(idleClockActiveProvider, true);
      testing::drainEvents();
      second = panel->clock();
      ASSERT_TRUE(second);
      EXPECT_NE(second, first) << "the content is swapped, not the old clock faded back";
      // Both clocks are in the layer during the change, the leaving one first and the fresh one
      // above it.
      EXPECT_EQ(layer->clocks(), (QList<HeroClockOverlay*>{first, second}));
      EXPECT_FALSE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
      EXPECT_EQ(second->objectName(), QStringLiteral("hero-clock"));
    }
    SCOPED_TRACE(step.ms);
    // The extra drain gives a deletion that waits for the event loop its turn before the pointer
    // is tested.
    if (step.firstOpacity < 0) {
      testing::drainEvents();
      EXPECT_TRUE(first.isNull());
    } else {
      ASSERT_TRUE(first);
      EXPECT_NEAR(layer->opacityOf(first), step.firstOpacity, 0.01);
      // opacityOf reports what the layer has worked out; the graphics effect is what gets drawn.
      // Checking both catches a value that is computed but never applied.
      auto* drawn = qobject_cast<QGraphicsOpacityEffect*>(first->graphicsEffect());
      ASSERT_TRUE(drawn);
      EXPECT_NEAR(drawn->opacity(), step.firstOpacity, 0.01);
    }
    if (step.secondOpacity >= 0) EXPECT_NEAR(layer->opacityOf(second), step.secondOpacity, 0.01);
  }
  EXPECT_EQ(layer->clocks(), QList<HeroClockOverlay*>{second.data()});
  EXPECT_EQ(layer->opacity(), 1);
}

// With the setting off, an active idle clock must neither create a clock nor fade the tiles, and
// the button that would show the clock by hand is missing from the row.
TEST_F(HeroPanelTest, WithTheTopPaneClockOffTheIdleClockLeavesTheDashboardAlone) {
  storeTuning({.clockWidgetEnabled = false});
  auto panel = openPanel();
  container().set(idleClockActiveProvider, true);
  testing::drainEvents();
  EXPECT_EQ(panel->clock(), nullptr);
  EXPECT_EQ(panel->contentOpacity(), 1);
  EXPECT_EQ(panel->contentLayer()->buttons()->buttonWithTip(
                QStringLiteral("Show aesthetic clock in top panel")),
            nullptr);
}

TEST_F(HeroPanelTest, TheHomeScreenKeepsThePanelWhileTheIdleClockShows) {
  for (const bool clockWidget : {true, false}) {
    storeTuning({.clockWidgetEnabled = clockWidget});
    // A new home screen is built for each setting and destroyed at the end of the round, so
    // nothing of the first round's widgets carries over into the second.
    HomeScreen screen(container());
    screen.resize(1360, 860);
    screen.show();
    container().set(idleClockActiveProvider, true);
    testing::drainEvents();
    // The cast is the point of the test: with the idle clock active, the top pane must still hold
    // the hero panel, whether or not a clock is shown in it.
    auto* panel = qobject_cast<HeroPanel*>(screen.topPane()->view());
    ASSERT_TRUE(panel) << clockWidget;
    EXPECT_EQ(panel->clock() != nullptr, clockWidget);
    // Reset before the next round, since the container outlives the screen and the next one would
    // otherwise open with the idle clock already active.
    container().set(idleClockActiveProvider, false);
    testing::drainEvents();
  }
}

TEST_F(HeroPanelTest, TheDockShowsOnlyWhenOpenWithTilesAndTheHandleOnlyWhenClosed) {
  auto panel = openPanel();
  HeroPanelContent* content = panel->contentLayer();
  // The test needs tiles in the dock from the start, because an open dock without any is not
  // shown, as the last part checks.
  ASSERT_FALSE(container().read(heroLayoutProvider).docked().isEmpty());
  EXPECT_TRUE(content->handle()->isVisible());
  EXPECT_FALSE(content->dock()->isVisible());
  EXPECT_EQ(content->handle()->geometry(), QRect(0, 360 - 18, 1360, 18));
  // The bar is centred in the handle: (1360 − 46) / 2 = 657 across and (18 − 4) / 2 = 7 down.
  EXPECT_EQ(content->handle()->barRect(), QRectF(657, 7, 46, 4));

  // Sent straight to the handle, so the real pointer's place does not matter. Entering the handle
  // is enough to open the dock; no click is needed.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(content->handle(), &enter);
  testing::drainEvents();
  EXPECT_TRUE(container().read(heroDockOpenProvider));
  EXPECT_FALSE(content->handle()->isVisible());
  EXPECT_TRUE(content->dockShown());
  EXPECT_TRUE(content->dock()->isVisible());
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. The dock
  // ends at 352, 8 px above the panel's foot.
  EXPECT_EQ(content->dock()->geometry().bottom() + 1, 360 - 8);
  EXPECT_FALSE(content->dock()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The buttons stay while the dock is open, the pointer elsewhere.
  EXPECT_TRUE(content->buttonsShown());
  EXPECT_TRUE(content->buttons()->isVisible());

  // setState returns the changed layout, so the result is assigned back in each round. Once no
  // tile is docked, the open flag stays true but the dock is hidden and lets the pointer through
  // to the tiles, and the handle does not come back in its place.
  HeroLayout everyTileOut = HeroLayout::defaults();
  for (const HeroTile tile : everyTileOut.docked()) {
    everyTileOut = everyTileOut.setState(tile, HeroTileState::full);
  }
  ASSERT_TRUE(settings().setHeroLayout(everyTileOut));
  testing::drainEvents();
  EXPECT_TRUE(container().read(heroDockOpenProvider));
  EXPECT_FALSE(content->dockShown());
  EXPECT_FALSE(content->dock()->isVisible());
  EXPECT_TRUE(content->dock()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(content->handle()->isVisible());
}

TEST_F(HeroPanelTest, TheButtonsFadeWithTheHoverAreaAndTheDockSlides) {
  container().set(motionEnabledProvider, true);
  auto panel = openPanel();
  HeroPanelContent* content = panel->contentLayer();
  EXPECT_FALSE(content->buttons()->isVisible());
  EXPECT_TRUE(content->buttonsHoverArea()->isVisible());
  // Mapped into the content's coordinates, because the row's own geometry() would be relative to
  // its direct parent. The row sits 12 px from the top and from the right edge.
  const QRect place(content->buttons()->mapTo(content, QPoint(0, 0)), content->buttons()->size());
  EXPECT_EQ(place.top(), 12);
  EXPECT_EQ(place.right() + 1, 1360 - 12);

  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // The event goes to the hover area and not to the buttons, which are hidden at this point and so
  // could not be entered.
  QCoreApplication::sendEvent(content->buttonsHoverArea(), &enter);
  moveFrames(milliseconds(100));
  EXPECT_GT(content->buttonsOpacity(), 0);
  EXPECT_LT(content->buttonsOpacity(), 1);
  moveFrames(milliseconds(120));
  EXPECT_EQ(content->buttonsOpacity(), 1);
  const QList<_PanelButton*> row = content->buttons()->buttons();
  // right() is the last column inside the button, hence the extra 1. With a first button 27 px
  // wide at x 0, right() is 26, and a second at 33 gives 33 − 26 − 1 = 6.
  EXPECT_EQ(row[1]->x() - row[0]->geometry().right() - 1, 6);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(content->buttonsHoverArea(), &leave);
  moveFrames(milliseconds(220));
  EXPECT_FALSE(content->buttons()->isVisible());

  container().set(heroDockOpenProvider, true);
  testing::drainEvents();
  moveFrames(milliseconds(130));
  // Kept for comparison with the final place: y grows downwards, so a dock that slides up must end
  // at a smaller y than it had on the way.
  const int halfWay = content->dock()->y();
  EXPECT_GT(content->dockProgress(), 0.5);  // ease-out: past half at half time
  EXPECT_LT(content->dockProgress(), 1);
  moveFrames(milliseconds(150));
  EXPECT_EQ(content->dockProgress(), 1);
  EXPECT_LT(content->dock()->y(), halfWay);
}

TEST(HeroPanelButtonTips, TheSoundButtonNamesTheSound) {
  struct TipCase {
    bool useThemeSound;
    std::optional<QString> soundOverride;
    const char* tip;
  };
  const ThemePack pack = cloudPack();
  // useThemeSound picks the verb, Mute when on and Play when off. The name comes from the override
  // if it is known; an unknown one such as "nope", or none at all, falls back to the theme pack's
  // sound.
  for (const TipCase& c : {TipCase{false, QStringLiteral("rain"), "Play Rain"},
                           TipCase{true, QStringLiteral("rain"), "Mute Rain"},
                           TipCase{true, QStringLiteral("nope"), "Mute Midnight rain"},
                           TipCase{false, std::nullopt, "Play Midnight rain"}}) {
    AmbientTuning tuning;
    tuning.useThemeSound = c.useThemeSound;
    tuning.soundOverride = c.soundOverride;
    EXPECT_EQ(themeSoundButtonTip(tuning, pack), QString::fromUtf8(c.tip));
  }
}

TEST_F(HeroPanelTest, TheButtonsShowTheirTextsInOrder) {
  auto panel = openPanel();
  // Reads the row afresh at each call, because the buttons and their texts change with the
  // settings stored between the calls.
  const auto tips = [&panel] {
    QStringList shown;
    for (_PanelButton* button : panel->contentLayer()->buttons()->buttons()) {
      shown << button->toolTip();
    }
    return shown;
  };
  EXPECT_EQ(tips(), (QStringList{tuning().useThemeSound ? "Mute Midnight rain" : "Play Midnight rain",
                                 "Show aesthetic clock in top panel",
                                 "Clear the canvas — everything back to the dock",
                                 "Tidy up — line the widgets back up", "Resize panel",
                                 "Set an ambient photo or video"}));
  const QSize one = panel->contentLayer()->buttons()->buttons().front()->size();
  EXPECT_EQ(one, QSize(27, 27));
  // The scene button's icon is the open wallpaper frame until a scene is set.
  EXPECT_EQ(panel->contentLayer()->buttons()->buttons().last()->icon(),
            QStringLiteral("wallpaper_outline"));
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/p/lake.jpg"), true));
  // Without the clock setting its button leaves the row, so six tips become five. The drain in
  // storeTuning also lets the scene added just above reach the buttons before they are read.
  storeTuning({.clockWidgetEnabled = false});
  EXPECT_EQ(tips().size(), 5);
  EXPECT_EQ(tips().last(), QStringLiteral("Change ambient scene"));
  EXPECT_EQ(panel->contentLayer()->buttons()->buttons().last()->icon(), QStringLiteral("wallpaper"));
}

TEST_F(HeroPanelTest, TheButtonsStoreTheirChanges) {
  auto panel = openPanel(830);
  HeroPanelButtons* buttons = panel->contentLayer()->buttons();
  // Looks the button up by its present text at each press, since the text can change with the
  // state, as the sound button's does. A failed ASSERT ends only the lambda, not the test.
  const auto press = [&](const char* tip) {
    _PanelButton* button = buttons->buttonWithTip(QString::fromUtf8(tip));
    ASSERT_TRUE(button) << tip;
    button->click();
    testing::drainEvents();
  };

  const bool soundBefore = tuning().useThemeSound;
  press(soundBefore ? "Mute Midnight rain" : "Play Midnight rain");
  EXPECT_EQ(tuning().useThemeSound, !soundBefore);

  // A selected tile and an open dock are set up first, so that finding both cleared afterwards
  // shows the button did it. The same is done again before tidying up.
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::timer));
  container().set(heroDockOpenProvider, true);
  press("Clear the canvas — everything back to the dock");
  EXPECT_EQ(container().read(heroLayoutProvider).docked(), HeroLayout::allDocked().docked());
  EXPECT_FALSE(container().read(heroSelectedTileProvider));
  EXPECT_FALSE(container().read(heroDockOpenProvider));

  // All tiles are piled onto one spot, a layout that arranging has to change.
  HeroLayout scattered = HeroLayout::defaults();
  for (auto& placement : scattered.tiles) {
    placement.x = 300;
    placement.y = 700;
  }
  ASSERT_TRUE(settings().setHeroLayout(scattered));
  testing::drainEvents();
  // Read before the press, so the expected layout is computed from the same sizes and width as the
  // button uses. The test shows that the button stores what arrange gives, not that arrange itself
  // places tiles well.
  const HeroTileSizes sizes = container().read(heroTileSizesProvider);
  const double width = container().read(heroCanvasWidthProvider);
  container().set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::timer));
  container().set(heroDockOpenProvider, true);
  press("Tidy up — line the widgets back up");
  EXPECT_EQ(container().read(heroLayoutProvider).placed(),
            scattered.arrange(sizes, width).placed());
  EXPECT_FALSE(container().read(heroSelectedTileProvider));
  EXPECT_FALSE(container().read(heroDockOpenProvider));

  auto& heights = container().read(topPaneHeightProvider);
  // The first height has to be 360, because the button steps on from the present one. The expected
  // heights go with the 830 passed to openPanel at the top of this test.
  ASSERT_EQ(heights.state(), 360);
  press("Resize panel");
  EXPECT_EQ(heights.state(), 415);
  press("Resize panel");
  EXPECT_EQ(heights.state(), 656);
}

// Shifts of 0, 0.8 and −1.0 count as no change, so an untouched backdrop is spared the extra pass,
// while 30 adds one matrix. Hue and saturation from the tuning together add one more to that of
// the shift, and opacity is kept beside the matrices as a plain number.
TEST(HeroPanelTint, OnlyWhatChangesSomethingJoinsThePass) {
  AmbientTuning plain;
  EXPECT_FALSE(BackdropTint::of(plain, 0).changesAnything());
  EXPECT_FALSE(BackdropTint::of(plain, 0.8).changesAnything());
  EXPECT_FALSE(BackdropTint::of(plain, -1.0).changesAnything());
  const BackdropTint coat = BackdropTint::of(plain, 30);
  ASSERT_EQ(coat.matrices.size(), 1u);
  EXPECT_FALSE(coat.matrices.front().isIdentity());
  AmbientTuning filtered = plain.copyWith({.opacity = 0.5, .hue = 40, .saturation = 0.5});
  const BackdropTint all = BackdropTint::of(filtered, -30);
  EXPECT_EQ(all.matrices.size(), 2u);
  EXPECT_EQ(all.opacity, 0.5);
}

// Draws the widget and its children without the window background, onto a transparent image.
// Whatever nobody painted keeps alpha 0, so the alpha checks see the widget's own painting only.
QImage renderedAlone(QWidget* layer) {
  QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST_F(HeroPanelTest, TheTintCoversTheBackdropAlone) {
  // The marble asks to paint opaque.
  storeTuning({.useThemeBackground = false});
  auto panel = openPanel();
  _Tinted* tinted = panel->backdropLayer();
  EXPECT_FALSE(tinted->tinting());
  const QImage own = renderedAlone(tinted->backdrop());
  // The backdrop has to be opaque at the probed point, or the alpha expected at half opacity would
  // not be half of 255. The next check shows that no other layer covers that point in the panel.
  ASSERT_EQ(qAlpha(own.pixel(680, 180)), 255);
  EXPECT_EQ(renderedAlone(panel.get()).pixel(680, 180), own.pixel(680, 180));
  // Kept from before the tint, so the whole picture of the tiles can be compared afterwards.
  const QImage tiles = renderedAlone(panel->contentLayer());

  storeTuning({.opacity = 0.5});
  EXPECT_TRUE(tinted->tinting());
  // An opaque backdrop repaints through the pass, not straight into the window past it.
  EXPECT_FALSE(tinted->backdrop()->testAttribute(Qt::WA_OpaquePaintEvent));
  // As the panel draws it, with nothing above that point but the backdrop.
  const QImage half = renderedAlone(panel.get());
  // 255 × 0.5 = 127.5, so 128 give or take one. The image is premultiplied and pixel() returns the
  // stored channels, which is why red is halved along with alpha: a red of 200 is read as 100.
  EXPECT_NEAR(qAlpha(half.pixel(680, 180)), 128, 1);
  EXPECT_NEAR(qRed(half.pixel(680, 180)), qRed(own.pixel(680, 180)) / 2.0, 1);
  EXPECT_EQ(panel->contentLayer()->graphicsEffect(), nullptr);
  EXPECT_EQ(renderedAlone(panel->contentLayer()), tiles);

  storeTuning({.opacity = 1.0});
  EXPECT_FALSE(tinted->tinting());
}

// The glows move on an ellipse around the panel's middle, opposite each other. At 0 the first is
// at x 1428, beyond the right edge, and the second at −68, beyond the left. A quarter turn later
// both are at x 680, with y at 324 and 36. The radii follow the panel's height: 252 and 198.
TEST(HeroPanelSheen, TheGlowsCircleThePanel) {
  const QSizeF size(1360, 360);
  const auto at = _HeroShimmer::glowsAt(0, size);
  EXPECT_DOUBLE_EQ(at[0].centre.x(), 2.1 / 2 * 1360);
  EXPECT_DOUBLE_EQ(at[0].centre.y(), 180);
  EXPECT_DOUBLE_EQ(at[0].radius, 0.7 * 360);
  EXPECT_DOUBLE_EQ(at[0].opacity, 0.05);
  EXPECT_NEAR(at[1].centre.x(), -0.1 / 2 * 1360, 1e-9);
  EXPECT_DOUBLE_EQ(at[1].radius, 0.55 * 360);
  EXPECT_DOUBLE_EQ(at[1].opacity, 0.035);
  const auto quarter = _HeroShimmer::glowsAt(0.25, size);
  EXPECT_NEAR(quarter[0].centre.x(), 680, 1e-9);
  EXPECT_NEAR(quarter[0].centre.y(), 1.8 / 2 * 360, 1e-9);
  EXPECT_NEAR(quarter[1].centre.y(), 0.2 / 2 * 360, 1e-9);
}

TEST_F(HeroPanelTest, TheSheenRunsExactlyOverAMovingUserScene) {
  container().set(motionEnabledProvider, true);
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/p/lake.jpg"), true));
  auto panel = openPanel();
  ASSERT_TRUE(panel->sheenLayer());
  EXPECT_TRUE(panel->sheenRunning());
  // A quarter of a turn after 3.5 s, so a full turn takes 14 s.
  moveFrames(milliseconds(3500));
  EXPECT_NEAR(panel->sheenLayer()->t(), 0.25, 0.01);

  // Media on top removes the sheen layer altogether, and clearing it brings the sheen back without
  // the scene being set again.
  container().read(mediaPlayerControllerProvider).openFiles({QStringLiteral("/clips/a.mp4")});
  testing::drainEvents();
  EXPECT_FALSE(panel->sheenRunning());
  EXPECT_EQ(panel->sheenLayer(), nullptr);
  container().read(mediaPlayerControllerProvider).clear();
  testing::drainEvents();
  EXPECT_TRUE(panel->sheenRunning());
  storeTuning({.staticWallpaper = true});
  EXPECT_FALSE(panel->sheenRunning());
  // The wallpaper may move again here, but there is no user scene any more, so the sheen stays
  // off. Together with the still wallpaper above, this shows that neither condition is enough
  // alone.
  ASSERT_TRUE(settings().setActiveAmbientScene(std::nullopt));
  storeTuning({.staticWallpaper = false});
  EXPECT_FALSE(panel->sheenRunning());
}

TEST_F(HeroPanelTest, TheGlassIsTheLayersUnderTheTilesAtAQuarterAndTheDockBlursItsOwnRegion) {
  storeTuning({.useThemeBackground = false, .useThemeParticles = false});
  container().set(heroDockOpenProvider, true);
  auto panel = openPanel();
  // Called directly, so the pictures are there at once and the test does not depend on when a
  // frame comes.
  panel->composeGlass();
  const QImage* tiles = panel->blurredBehind(6);
  ASSERT_TRUE(tiles);
  // A quarter of 1360 by 360. The pixel ratio of 0.25 makes the small image count as panel sized
  // when it is drawn, and the pixel (170, 45) read below is the panel's middle, (680, 180).
  EXPECT_EQ(tiles->size(), QSize(340, 90));
  EXPECT_EQ(tiles->devicePixelRatio(), 0.25);
  // The same pointer, not merely an equal picture: blurs of 4.5 and 6 share one image, while 14 is
  // not among the shared ones.
  EXPECT_EQ(panel->blurredBehind(4.5), tiles);
  EXPECT_EQ(qAlpha(tiles->pixel(170, 45)), 255);
  // The dock's wider blur covers only its bar and the blur's reach around it.
  EXPECT_EQ(panel->blurredBehind(14), nullptr);
  const HeroDock* dock = panel->contentLayer()->dock();
  QPointF origin;
  const QImage* own = panel->glassPictures().ownPictureOf(dock, &origin);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->devicePixelRatio(), 0.25);
  EXPECT_LT(own->width() * own->height(), tiles->width() * tiles->height() / 2);
  const QPoint dockAt = dock->mapTo(panel.get(), QPoint(0, 0));
  // Dividing the picture's size by 0.25 brings it back to panel coordinates. The bar is cut to the
  // panel first, since the picture need not reach beyond it.
  const QRectF covered(origin, QSizeF(own->size()) / 0.25);
  EXPECT_TRUE(covered.contains(QRectF(dock->barRect().translated(dockAt).intersected(panel->rect()))));
  const GlassBehind sampled = panel->behind(dock, 14);
  EXPECT_EQ(sampled.picture, own);
  // The dock's corner as seen from the picture's corner. With the dock at (400, 280) and the
  // picture starting at (360, 240), that would be (40, 40).
  EXPECT_EQ(sampled.surfaceAt, QPointF(dockAt) - origin);
  // Once drawn, the backdrop is not painted a second time for the glass.
  testing::PaintCounter counted(panel->backdropLayer()->backdrop());
  // The kept frame is what the next composing can draw on; without one, the backdrop would have to
  // be painted again and the count of 0 could not hold.
  ASSERT_FALSE(panel->backdropLayer()->lastFrame().isNull());
  panel->composeGlass();
  EXPECT_EQ(counted.paints, 0);
  // The backdrop's tint reaches the glass too.
  storeTuning({.opacity = 0.5});
  panel->composeGlass();
  EXPECT_NEAR(qAlpha(panel->blurredBehind(6)->pixel(170, 45)), 128, 1);
  // The cast matters because the panel is both a widget and a glass source, and the two base
  // pointers need not have the same address.
  EXPECT_EQ(HeroGlassSource::of(dock), static_cast<HeroGlassSource*>(panel.get()));
  EXPECT_EQ(panel->offsetOf(dock), QPointF(dockAt));
}

// The default layout with the focused tile shown too, the named tiles at those places of the
// canvas.
HeroLayout laidOut(const std::vector<std::pair<HeroTile, QPoint>>& places) {
  HeroLayout layout = HeroLayout::defaults().setState(HeroTile::focused, HeroTileState::full);
  for (auto& placement : layout.tiles) {
    for (const auto& [tile, at] : places) {
      // Tiles that are not named keep their place from the default layout, so a test that depends
      // on overlaps should name the ones that could get in the way.
      if (placement.tile != tile) continue;
      placement.x = at.x();
      placement.y = at.y();
    }
  }
  return layout;
}

TEST_F(HeroPanelTest, ASurfaceOverTilesDrawnBeforeItBlursThemAndOnlyItPays) {
  struct Case {
    const char* name;
    std::vector<std::pair<HeroTile, QPoint>> places;
    bool dockOpen;
    // The tiles with a picture of their own.
    std::vector<HeroTile> ownTiles;
    // Whether the dock's glass at the probe differs from the dock's glass over bare backdrop.
    bool dockShowsATile;
  };
  // Under the middle of the dock's bar.
  const QPoint probe(680, 322);
  // All four at the top with room between them, so none lies over another or under the dock's bar.
  // Both cases that expect no tile in any glass use this layout.
  const std::vector<std::pair<HeroTile, QPoint>> apart = {{HeroTile::timer, {0, 0}},
                                                           {HeroTile::dailyStreak, {260, 0}},
                                                           {HeroTile::taskStreaks, {520, 0}},
                                                           {HeroTile::focused, {800, 0}}};
  const Case cases[] = {
      {"tiles apart with the dock closed", apart, false, {}, false},
      {"tiles apart with the dock open", apart, true, {}, false},
      {"the timer under the dock's bar",
       {{HeroTile::timer, {600, 250}}, {HeroTile::dailyStreak, {0, 0}},
        {HeroTile::taskStreaks, {260, 0}}, {HeroTile::focused, {800, 0}}},
       true, {}, true},
      {"the timer beside the dock's bar, above it",
       {{HeroTile::timer, {600, 120}}, {HeroTile::dailyStreak, {0, 0}},
        {HeroTile::taskStreaks, {260, 0}}, {HeroTile::focused, {800, 0}}},
       true, {}, false},
      {"the task streaks dropped onto the daily streak",
       {{HeroTile::timer, {800, 0}}, {HeroTile::dailyStreak, {0, 0}},
        {HeroTile::taskStreaks, {40, 20}}, {HeroTile::focused, {1000, 0}}},
       true, {HeroTile::taskStreaks}, false},
  };
  // A backdrop faded out entirely: whatever shows in the dock's glass comes from the tiles.
  storeTuning({.opacity = 0, .staticWallpaper = true});
  auto panel = openPanel();
  // Filled by the first case with an open dock and then used as the measure for the rest. The case
  // with the tiles apart must therefore stay ahead of the other open dock cases, or the baseline
  // would already contain a tile.
  std::optional<QRgb> bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(settings().setHeroLayout(laidOut(c.places)));
    container().set(heroDockOpenProvider, c.dockOpen);
    testing::drainEvents();
    panel->composeGlass();
    const HeroGlassPictures& glass = panel->glassPictures();
    HeroGrid* grid = panel->contentLayer()->grid();
    // Collected in the grid's order and compared as a list. Where two tiles overlap, only the one
    // drawn later gets a picture of its own, so the task streaks appear here and the daily streak
    // below them does not.
    std::vector<HeroTile> own;
    for (const _PlacedTile* tile : grid->tilesInOrder()) {
      if (glass.ownPictureOf(tile)) own.push_back(tile->tile());
    }
    EXPECT_EQ(own, c.ownTiles);
    const HeroDock* dock = panel->contentLayer()->dock();
    QPointF origin;
    const QImage* dockGlass = glass.ownPictureOf(dock, &origin);
    ASSERT_EQ(dockGlass != nullptr, c.dockOpen);
    if (!dockGlass) continue;
    // From panel coordinates to the picture's pixels: take off where the picture starts, then
    // scale by a quarter. With a picture starting at (400, 242), the probe (680, 322) becomes (70,
    // 20).
    const QRgb seen = dockGlass->pixel(((QPointF(probe) - origin) * 0.25).toPoint());
    if (!bare) bare = seen;
    // The largest difference in one channel, alpha included, so a tile shows whatever its colour.
    // The gap between 1 and 12 leaves room for rounding without letting a faint tile pass for bare
    // backdrop.
    const int apartBy = std::max({std::abs(qRed(seen) - qRed(*bare)),
                                  std::abs(qGreen(seen) - qGreen(*bare)),
                                  std::abs(qBlue(seen) - qBlue(*bare)),
                                  std::abs(qAlpha(seen) - qAlpha(*bare))});
    if (c.dockShowsATile) {
      EXPECT_GT(apartBy, 12);
    } else {
      EXPECT_LE(apartBy, 1);
    }
  }
}

// Nothing under the tiles moves here, so no frame comes for the backdrop: the surfaces moving
// must bring the pictures along by themselves.
TEST_F(HeroPanelTest, ThePicturesFollowTheSurfacesWhileNothingUnderThemMoves) {
  struct Step {
    const char* name;
    std::function<void()> change;
    bool dockOwn;
    bool dockShowsATile;
  };
  container().set(motionEnabledProvider, true);
  storeTuning({.opacity = 0, .staticWallpaper = true});
  // Moves only the timer and names the other three at fixed places, so each change in the dock's
  // glass can be put down to the timer or the dock.
  const auto lay = [this](QPoint timer) {
    ASSERT_TRUE(settings().setHeroLayout(laidOut({{HeroTile::timer, timer},
                                                  {HeroTile::dailyStreak, {0, 0}},
                                                  {HeroTile::taskStreaks, {260, 0}},
                                                  {HeroTile::focused, {800, 0}}})));
  };
  lay({600, 0});
  auto panel = openPanel();
  const QPoint probe(680, 322);
  QScrollBar* scroll = panel->contentLayer()->scrollArea()->verticalScrollBar();
  // The steps build on each other: the timer can scroll out from under the dock only because the
  // step before put it there. Unlike the test above, composeGlass is not called here, so a picture
  // that fails to follow shows up as a wrong result.
  const Step steps[] = {
      {"the dock opens", [&] { container().set(heroDockOpenProvider, true); }, true, false},
      {"the timer is moved under the dock", [&] { lay({600, 250}); }, true, true},
      {"the canvas scrolls the timer up and away", [&] { scroll->setValue(scroll->maximum()); },
       true, false},
      {"the dock closes", [&] { container().set(heroDockOpenProvider, false); }, false, false},
  };
  moveFrames(milliseconds(500));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    testing::drainEvents();
    // Gives the dock time to finish sliding and the glass time to catch up before the picture is
    // read.
    moveFrames(milliseconds(500));
    QPointF origin;
    const QImage* dockGlass =
        panel->glassPictures().ownPictureOf(panel->contentLayer()->dock(), &origin);
    ASSERT_EQ(dockGlass != nullptr, step.dockOwn);
    if (!dockGlass) continue;
    const QRgb seen = dockGlass->pixel(((QPointF(probe) - origin) * 0.25).toPoint());
    // The backdrop is fully faded out, so alpha alone tells whether a tile lies under the probe,
    // and no baseline colour is needed.
    EXPECT_EQ(qAlpha(seen) > 12, step.dockShowsATile) << qAlpha(seen);
  }
}

TEST_F(HeroPanelTest, TheMediaOverlayHandsItsFramesToTheGlassAndAStillVideoAsksForNoFrames) {
  container().set(motionEnabledProvider, true);
  storeTuning({.staticWallpaper = true});
  auto panel = openPanel();
  container().read(mediaPlayerControllerProvider).openFiles({QStringLiteral("/clips/a.mp4")});
  testing::drainEvents();
  // The overlay comes some time after the file is opened, and the find just below relies on it
  // being there.
  ASSERT_TRUE(testing::pumpUntil([&] {
    return panel->mediaLayer() && panel->mediaLayer()->findChild<MediaOverlay*>();
  }));
  auto* overlay = panel->mediaLayer()->findChild<MediaOverlay*>();
  testing::PaintCounter counted(overlay);
  // Sends a frame of one colour, so the blur cannot change the value at the middle. The count is
  // reset after the frame is handed over, so only painting caused by composing the glass is
  // counted.
  const auto glassAfter = [&](QColor colour) {
    QImage frame(64, 36, QImage::Format_RGB32);
    frame.fill(colour);
    media->last().reportFrame(frame);
    counted.paints = 0;
    panel->composeGlass();
    EXPECT_EQ(counted.paints, 0) << "the glass takes the handed copy and paints nothing";
    return panel->blurredBehind(6)->pixel(170, 45);
  };
  // The frame under the overlay's 55 % dim.
  const QRgb white = glassAfter(Qt::white);
  // A dim of 55 % leaves 45 %, and 255 × 0.45 is about 115.
  EXPECT_NEAR(qRed(white), 115, 2);
  EXPECT_NEAR(qGreen(white), 115, 2);
  const QRgb red = glassAfter(Qt::red);
  EXPECT_NEAR(qRed(red), 115, 2);
  EXPECT_NEAR(qGreen(red), 0, 2);

  // While the video stands still nothing under the tiles moves.
  const auto framesWithin = [this](milliseconds span) {
    const int before = frames().frames();
    frames().run(std::chrono::duration_cast<FrameTime>(span));
    return frames().frames() - before;
  };
  moveFrames(milliseconds(500));
  EXPECT_LE(framesWithin(milliseconds(500)), 2);
  // A new frame brings the glass up to date by itself.
  const qint64 still = panel->blurredBehind(6)->cacheKey();
  QImage frame(64, 36, QImage::Format_RGB32);
  frame.fill(Qt::blue);
  media->last().reportFrame(frame);
  // No composeGlass call here: the reported frame alone has to get the picture renewed within 100
  // ms. The changed cache key shows new contents, and the blue value shows that they are the right
  // ones.
  moveFrames(milliseconds(100));
  ASSERT_NE(panel->blurredBehind(6)->cacheKey(), still);
  EXPECT_NEAR(qBlue(panel->blurredBehind(6)->pixel(170, 45)), 115, 2);
}

TEST_F(HeroPanelTest, FramesStopWhenNothingUnderTheTilesMoves) {
  container().set(motionEnabledProvider, true);
  storeTuning({.staticWallpaper = true});
  auto panel = openPanel();
  // At most the one capped frame a repaint asks for (two display frames), to see whether
  // anything moves.
  const auto framesWithin = [this](milliseconds span) {
    const int before = frames().frames();
    frames().run(std::chrono::duration_cast<FrameTime>(span));
    return frames().frames() - before;
  };
  moveFrames(milliseconds(500));
  EXPECT_LE(framesWithin(milliseconds(500)), 2);

  storeTuning({.staticWallpaper = false});
  EXPECT_GT(framesWithin(milliseconds(100)), 3);
  const QImage* before = panel->blurredBehind(6);
  ASSERT_TRUE(before);
  // The key is kept as a number, since the picture behind the pointer may be replaced while frames
  // run.
  const qint64 firstPicture = before->cacheKey();
  moveFrames(milliseconds(100));
  EXPECT_NE(panel->blurredBehind(6)->cacheKey(), firstPicture);

  // The wallpaper is still set to move at this point, so the frames have to stop because of the
  // motion switch alone.
  container().set(motionEnabledProvider, false);
  moveFrames(milliseconds(500));
  EXPECT_LE(framesWithin(milliseconds(500)), 2);
}

TEST_F(HeroPanelTest, ARepaintUnderStillTilesAsksForNoFrame) {
  container().set(motionEnabledProvider, true);
  storeTuning({.staticWallpaper = true});
  auto panel = openPanel();
  moveFrames(milliseconds(500));
  const QImage* picture = panel->blurredBehind(6);
  ASSERT_TRUE(picture);
  const qint64 still = picture->cacheKey();
  // What lies under the tiles is repainted with them (their clock does so every second): nothing
  // there moves, so the glass needs no frame to look, and an idle home screen wakes no timer.
  const int before = frames().frames();
  panel->backdropLayer()->repaint();
  testing::drainEvents();
  frames().run(std::chrono::duration_cast<FrameTime>(milliseconds(200)));
  EXPECT_EQ(frames().frames() - before, 0);
  EXPECT_EQ(panel->blurredBehind(6)->cacheKey(), still);

  // Once something under the tiles moves, its repaints bring the glass frames back.
  storeTuning({.staticWallpaper = false});
  moveFrames(milliseconds(100));
  EXPECT_NE(panel->blurredBehind(6)->cacheKey(), still);
}

TEST_F(HeroPanelTest, TheDashboardsButtonsLeaveTheKeyboardToTheHomeScreen) {
  // The dock is open so that its buttons are looked at as shown widgets, along with those of the
  // row and the tiles.
  container().set(heroDockOpenProvider, true);
  auto panel = openPanel();
  // A field closing hands focus to the next focusable widget: none of these may take it.
  for (QWidget* inside : panel->findChildren<QWidget*>()) {
    // Only the Tab bit is tested. Qt's strong and wheel policies contain it and would fail, while
    // a widget that takes focus by click alone would pass.
    EXPECT_FALSE(inside->focusPolicy() & Qt::TabFocus) << inside->metaObject()->className();
  }
}

}  // namespace
}  // namespace nolvex
