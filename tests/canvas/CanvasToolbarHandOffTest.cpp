/*
 * Runs full-screen drawing canvases offscreen and checks the toolbar record each one publishes in
 * a shared cell. The tests act as the toolbar does: they read the record, call its callbacks, let
 * the event loop run, then read it again, because changes reach the cell with a later turn of the
 * loop. The fixture supplies a fake media player and a clock moved by hand, so the idle countdown
 * passes without real waiting. Several tests destroy the section and drain once more to see
 * whether the record is released or now belongs to another section.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "support/HandSaveTimer.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/canvas/CanvasEditorSurface.h"
#include "widgets/inspector/canvas/CanvasItemWidget.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {
namespace {

// The only item is the video v1, whose card the section later finds as "vid-v1".
const char* const kOneVideo =
    R"({"s":[],"t":[],"i":[],"v":[{"id":"v1","x":10,"y":10,"w":240,"h":160,"p":"/v.mp4"}]})";

class CanvasToolbarHandOffTest : public testing::AppFixture {
 protected:
  CanvasToolbarHandOffTest()
      : media(std::make_shared<testing::FakeMediaPlayer>()),
        timers(std::make_shared<testing::HandSaveTimer::Clock>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    container().overrideFactory(themeColorsProvider, [](Ref& ref) {
      return std::make_unique<ThemeColorsNotifier>(ref.container(), 0);
    });
  }

  // Each call builds an independent section that the caller owns, so a test can keep two alive and
  // destroy them in the order it needs. Without content the canvas starts empty.
  std::unique_ptr<DrawingCanvasSection> fullScreen(std::optional<QString> content = {},
                                                   std::function<void()> onDone = {}) {
    DrawingCanvasInputs inputs;
    inputs.content = std::move(content);
    inputs.fullScreen = true;
    inputs.onChanged = [this](const std::optional<QString>& json) { stored = json; };
    inputs.onDone = std::move(onDone);
    // The lambda holds its own shared pointer to the clock, so the timers the section makes run on
    // the clock that the tests advance.
    inputs.makeTimer = [clock = timers] {
      return std::make_unique<testing::HandSaveTimer>(clock);
    };
    // The counter gives each section its own id, such as canvas-pane-t-1 and then canvas-pane-t-2,
    // so two open together do not share one.
    auto section = std::make_unique<DrawingCanvasSection>(
        container(), QStringLiteral("canvas-pane-t-%1").arg(++made), std::move(inputs));
    section->resize(900, 600);
    section->show();
    return section;
  }

  // Returns a reference to what the cell holds now, so a value needed after another section
  // publishes has to be copied out first.
  const std::optional<CanvasToolbarController>& held() {
    return container().read(canvasToolbarProvider);
  }

  std::shared_ptr<testing::FakeMediaPlayer> media;
  std::shared_ptr<testing::HandSaveTimer::Clock> timers;
  std::optional<QString> stored;
  int made = 0;
};

TEST_F(CanvasToolbarHandOffTest, OpeningPublishesAfterTheFrameAndDoneLeavesTheCellEmpty) {
  const QString id =
      container().read(taskRepositoryProvider)->tasks().createUnscheduled("Sketch").value().id;
  container().set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{id, 1}));
  CanvasPane pane(container(), OpenCanvas{id, 1});
  pane.resize(900, 600);
  pane.show();
  // The section appears only after some turns of the event loop. Stopping at the first turn that
  // has it, with 20 as the limit, leaves the moment before publication open to the next check.
  for (int i = 0; i < 20 && !pane.section(); ++i) testing::drainEvents();
  ASSERT_TRUE(pane.section());
  EXPECT_FALSE(held());  // not before the frame
  testing::drainEvents();
  ASSERT_TRUE(held());
  EXPECT_EQ(held()->tool, CanvasTool::pen);

  pane.doneButton()->click();
  EXPECT_FALSE(container().read(openCanvasProvider));
  // The click empties openCanvasProvider at once, but the toolbar record goes only with the next
  // turn of the loop.
  testing::drainEvents();
  EXPECT_FALSE(held());
}

TEST_F(CanvasToolbarHandOffTest, ReleasingOneSectionKeepsAnotherSectionsRecord) {
  auto first = fullScreen();
  testing::drainEvents();
  // Copied, because the second section is about to replace the record this came from.
  const OwnerToken firstOwner = held()->owner;
  auto second = fullScreen();
  testing::drainEvents();
  ASSERT_TRUE(held());
  EXPECT_FALSE(held()->owner == firstOwner);
  const OwnerToken secondOwner = held()->owner;
  // The first section no longer owns the record when it goes. Its release has to compare owners,
  // or it would wipe the second section's toolbar.
  first.reset();
  testing::drainEvents();
  ASSERT_TRUE(held());
  EXPECT_TRUE(held()->owner == secondOwner);
  second.reset();
  testing::drainEvents();
  EXPECT_FALSE(held());
}

TEST_F(CanvasToolbarHandOffTest, TheRecordFollowsToolsContentAndTheme) {
  auto section = fullScreen();
  testing::drainEvents();
  ASSERT_TRUE(held());
  EXPECT_FALSE(held()->canUndo);
  EXPECT_FALSE(held()->canClear);
  held()->toggleSelect();
  testing::drainEvents();
  EXPECT_TRUE(held()->selecting);
  held()->toggleErase();
  testing::drainEvents();
  EXPECT_TRUE(held()->erasing);
  // Picking a tool ends both the erase and the select mode, whichever was on.
  held()->setTool(CanvasTool::arrow);
  testing::drainEvents();
  EXPECT_EQ(held()->tool, CanvasTool::arrow);
  EXPECT_FALSE(held()->erasing);
  EXPECT_FALSE(held()->selecting);

  // Ruled paper gives the canvas something to clear but does not add an undo step, so the two
  // flags part here.
  held()->togglePaper();
  testing::drainEvents();
  EXPECT_TRUE(held()->ruled);
  EXPECT_FALSE(held()->canUndo);
  EXPECT_TRUE(held()->canClear);

  held()->addArtboard();
  held()->addArtboard();
  testing::drainEvents();
  EXPECT_EQ(held()->artboards, 2);
  held()->removeLastArtboard();
  testing::drainEvents();
  EXPECT_EQ(held()->artboards, 1);
  held()->setStrokeWidth(6);
  held()->setInkColour(0xFF2DD4C7);
  testing::drainEvents();
  EXPECT_EQ(held()->strokeWidth, 6);
  EXPECT_EQ(held()->inkColour, 0xFF2DD4C7u);

  // The last palette entry follows the theme: matcha is dark and gets the light ink 0xFFEDEAF6,
  // bunny is not and gets the dark ink 0xFF231F20.
  for (const char* pack : {"bunny", "matcha"}) {
    container().set(themePreviewProvider, std::optional<QString>(QString::fromLatin1(pack)));
    testing::drainEvents();
    const bool dark = container().read(themeColorsProvider).state().isDark();
    EXPECT_EQ(dark, QLatin1String(pack) == QLatin1String("matcha"));
    ASSERT_EQ(held()->palette.size(), 6);
    EXPECT_EQ(held()->palette.last(), dark ? 0xFFEDEAF6u : 0xFF231F20u);
  }
}

TEST_F(CanvasToolbarHandOffTest, AVideoCanvasGoesIdleAndActivityWakesItAtOnce) {
  auto section = fullScreen(QString::fromLatin1(kOneVideo));
  testing::drainEvents();
  EXPECT_FALSE(held()->idle);
  // The two steps pin the limit exactly: still awake at 2,499 ms, idle at 2,500. The section's own
  // flag turns at once, while the record needs a drain to show it.
  timers->advance(2499);
  EXPECT_FALSE(section->idle());
  timers->advance(1);
  EXPECT_TRUE(section->idle());
  testing::drainEvents();
  EXPECT_TRUE(held()->idle);

  // A hover over the surface clears it at once and starts the 2,500 ms over.
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 300), QPointF(300, 300), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(section->surface(), &move);
  EXPECT_FALSE(section->idle());
  testing::drainEvents();
  EXPECT_FALSE(held()->idle);
  timers->advance(2000);
  held()->resetIdleTimer();  // the toolbar row's activity
  // By now 4,000 ms have passed since the hover but only 2,000 since the reset, so the canvas is
  // awake; 500 more complete the 2,500.
  timers->advance(2000);
  EXPECT_FALSE(section->idle());
  timers->advance(500);
  EXPECT_TRUE(section->idle());
  held()->resetIdleTimer();
  EXPECT_FALSE(section->idle());

  // A press on the video card itself counts too.
  timers->advance(2500);
  // The press below proves something only if the canvas is idle beforehand.
  ASSERT_TRUE(section->idle());
  QWidget* layer = section->itemView(QStringLiteral("vid-v1"))
                       ->findChild<QWidget*>(QStringLiteral("CanvasVideoLayer"));
  ASSERT_TRUE(layer);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), layer->mapToGlobal(QPointF(20, 20)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Sent straight to the card's video layer, so the wake-up cannot depend on the surface getting
  // the event first.
  QApplication::sendEvent(layer, &press);
  EXPECT_FALSE(section->idle());

  // Deleting the last video while the timer runs: nothing changes when it fires.
  section->controller().deleteVideo(QStringLiteral("v1"));
  // The press restarted the countdown, so it falls due within these 5,000 ms, when no video is
  // left to go idle for.
  timers->advance(5000);
  EXPECT_FALSE(section->idle());
}

TEST_F(CanvasToolbarHandOffTest, ACanvasWithoutVideosNeverGoesIdle) {
  auto section = fullScreen();
  // Far beyond the 2,500 ms that send a canvas with a video idle.
  timers->advance(60000);
  testing::drainEvents();
  EXPECT_FALSE(section->idle());
  EXPECT_FALSE(held()->idle);
}

TEST_F(CanvasToolbarHandOffTest, ClosingReleasesAPausedVideoAndKeepsAPlayingOne) {
  // The paused case goes first and leaves the active video cell empty, so the playing case starts
  // without a video held over.
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    auto section = fullScreen(QString::fromLatin1(kOneVideo));
    container().read(activeCanvasVideoProvider)
        .ensure(QStringLiteral("v1"), QStringLiteral("/v.mp4"), 0, [](const auto&) {});
    media->last().finishOpen(20000);
    testing::drainEvents();
    // Reported before the section goes, since closing decides by the playing state: a paused
    // player is closed once, a playing one stays open and in the cell.
    media->last().reportPlaying(playing);
    section.reset();
    testing::drainEvents();
    EXPECT_EQ(media->last().closes, playing ? 0 : 1);
    EXPECT_EQ(container().read(activeCanvasVideoProvider).state().has_value(), playing);
    EXPECT_FALSE(held());
  }
}

TEST_F(CanvasToolbarHandOffTest, TheDoneActionCallsOnDoneEvenWhenItDeletesTheSection) {
  // Declared ahead of the callback, which captures it by reference and resets it while the
  // section's own done action is still running.
  std::unique_ptr<DrawingCanvasSection> section;
  int calls = 0;
  section = fullScreen({}, [&] {
    ++calls;
    section.reset();
  });
  testing::drainEvents();
  ASSERT_TRUE(held());
  // The section is destroyed inside this call, so nothing after the callback may touch its
  // members.
  held()->done();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(section);
  testing::drainEvents();
  EXPECT_FALSE(held());
}

}  // namespace
}  // namespace nolvex
