/*
 * Runs the toolbar row for a selected home tile, and the media controls within it, against a fake
 * media player. The fixture puts the fake into the platform registry of the container, and the
 * widgets reach it through the same providers as usual. Actions go in as taps or as events
 * reported by the fake, and results are read from the container, the fake's log or the buttons'
 * options. Changes that travel through the container are read after the event loop has been
 * drained.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLayout>

#include "PointerInput.h"
#include "RowLookup.h"
#include "core/cells/Container.h"
#include "platform/PlatformRegistry.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "widgets/common/ScrubTrack.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/MediaDisplayModeButton.h"
#include "widgets/toolbar/MediaPlaybackControls.h"
#include "widgets/toolbar/ToolbarNote.h"
#include "widgets/toolbar/ToolbarPill.h"
#include "widgets/toolbar/WidgetTools.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::tap;
using testing::toolTipped;

class WidgetToolsTest : public testing::AppFixture {
 protected:
  // The override is set before a test reads a media provider, so the controller finds the fake
  // instead of a real player. The fixture and the registry share the fake, which lets a test look
  // into its log later.
  WidgetToolsTest() : media_(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media_);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    window_.resize(1200, 48);
    new QHBoxLayout(&window_);
    window_.layout()->setContentsMargins(0, 0, 0, 0);
  }

  // The tile is selected before the row is created, because the row's content depends on the
  // selection. The window owns the row.
  _WidgetTools* showRow(HeroTile tile) {
    container().set(heroSelectedTileProvider, std::optional<HeroTile>(tile));
    auto* row = new _WidgetTools(container());
    window_.layout()->addWidget(row);
    window_.show();
    drainEvents();
    return row;
  }

  // The kinds of the row's parts, left to right.
  static QStringList partsOf(QWidget* row) {
    QStringList parts;
    for (int i = 0; i < row->layout()->count(); ++i) {
      QWidget* part = row->layout()->itemAt(i)->widget();
      if (auto* icon = qobject_cast<ToolIcon*>(part)) {
        parts << icon->options().tooltip;
      } else if (qobject_cast<ToolbarDivider*>(part)) {
        parts << QStringLiteral("|");
      } else if (auto* note = qobject_cast<ToolbarNote*>(part)) {
        parts << note->label();
      } else if (auto* controls = qobject_cast<_MediaPlaybackControls*>(part)) {
        parts << (controls->addButton() ? controls->addButton()->property("text").toString()
                                        : QStringLiteral("controls"));
      }
    }
    return parts;
  }

  MediaPlayerController& controller() { return container().read(mediaPlayerControllerProvider); }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Returned by value, so a call after a change gives the new layout and an earlier result stays
  // as it was.
  HeroLayout layout() { return container().read(heroLayoutProvider); }

  std::shared_ptr<testing::FakeMediaPlayer> media_;
  QWidget window_;
};

// No file has been opened, so the middle part is the add button and not the playback controls.
TEST_F(WidgetToolsTest, MediaTileWithAnEmptyQueueOffersToAddMedia) {
  QWidget* row = showRow(HeroTile::ambientVideo);
  EXPECT_EQ(partsOf(row), (QStringList{"Done", "|", "Add a media", "Shrink to an icon", "Dock"}));
}

TEST_F(WidgetToolsTest, AnotherTileShowsItsLabel) {
  QWidget* row = showRow(HeroTile::dayLoad);
  EXPECT_EQ(partsOf(row), (QStringList{"Done", "|", "Today's load", "Shrink to an icon", "Dock"}));
  tap(toolTipped(*row, QStringLiteral("Done")), {4, 4});
  drainEvents();
  // "Done" ends the selection and leaves the tile itself alone.
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
}

// The tile goes from full to icon and back. The full size has to find a place in the grid again,
// so its state alone is not enough, and the placement is checked as well. The tile stays selected,
// or the row would vanish between the two taps.
TEST_F(WidgetToolsTest, ShrinkingAndGrowingPlacesTheTileAnewAndKeepsItSelected) {
  ASSERT_TRUE(repo().settings().setHeroLayout(
      HeroLayout::defaults().setState(HeroTile::dayLoad, HeroTileState::full)));
  drainEvents();
  QWidget* row = showRow(HeroTile::dayLoad);
  ASSERT_FALSE(layout().tiles.isEmpty());

  tap(toolTipped(*row, QStringLiteral("Shrink to an icon")), {4, 4});
  drainEvents();
  EXPECT_EQ(layout().stateOf(HeroTile::dayLoad), HeroTileState::icon);
  // Looked up after the shrink, because the offer to grow has taken the place of the offer to
  // shrink.
  ToolIcon* grow = toolTipped(*row, QStringLiteral("Show it full size"));
  ASSERT_TRUE(grow);
  tap(grow, {4, 4});
  drainEvents();
  EXPECT_EQ(layout().stateOf(HeroTile::dayLoad), HeroTileState::full);
  bool placed = false;
  for (const HeroTilePlacement& p : layout().tiles) {
    if (p.tile == HeroTile::dayLoad) placed = p.isPlaced();
  }
  EXPECT_TRUE(placed);
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::dayLoad);
}

// A docked tile is no longer on the screen, so unlike shrinking this must also clear the
// selection.
TEST_F(WidgetToolsTest, DockHidesTheTileAndEndsTheSelection) {
  ASSERT_TRUE(repo().settings().setHeroLayout(HeroLayout::defaults()));
  QWidget* row = showRow(HeroTile::timer);
  tap(toolTipped(*row, QStringLiteral("Dock")), {4, 4});
  drainEvents();
  EXPECT_EQ(layout().stateOf(HeroTile::timer), HeroTileState::hidden);
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
}

// Shows the playback controls without the row around them, with files already open.
class MediaControlsTest : public WidgetToolsTest {
 protected:
  // The files are opened first, so the controls are built for a queue that is not empty and the
  // fake has a log to return from last().
  _MediaPlaybackControls* controlsFor(const QStringList& files) {
    controller().openFiles(files);
    auto* controls = new _MediaPlaybackControls(container());
    window_.layout()->addWidget(controls);
    window_.show();
    drainEvents();
    return controls;
  }
};

// Moving between entries makes no sense with a single one, so those two buttons are absent rather
// than disabled. Opening two files must bring them into the same controls object, without building
// it anew.
TEST_F(MediaControlsTest, OneEntryHasNoPreviousOrNext) {
  auto* controls = controlsFor({QStringLiteral("/tmp/a.mp4")});
  EXPECT_FALSE(controls->previousButton());
  EXPECT_FALSE(controls->nextButton());
  EXPECT_EQ(
      testing::toolTipsOf(*controls),
      (QStringList{"Play", "Mute", QString::fromUtf8("Looping all \u00B7 tap for one"),
                   QString::fromUtf8("Normal — dimmed behind the tiles — tap for the next look"),
                   "Clear"}));
  controller().openFiles({QStringLiteral("/tmp/a.mp4"), QStringLiteral("/tmp/b.mp3")});
  drainEvents();
  EXPECT_TRUE(controls->previousButton());
  EXPECT_TRUE(controls->nextButton());
}

// Follows the seek bar through the order in which a player may report things: a position before
// the duration, then the duration, then a duration that changes without an event.
TEST_F(MediaControlsTest, PlayerEventsUpdateTheControls) {
  auto* controls = controlsFor({QStringLiteral("/tmp/a.mp4")});
  testing::FakeMediaLog& log = media_->last();
  log.reportPlaying(true);
  EXPECT_EQ(controls->playButton()->options().tooltip, QStringLiteral("Pause"));
  log.reportPosition(500);
  // No duration yet: the bar stays at 0 and does not seek.
  EXPECT_EQ(controls->seekBar()->fraction(), 0);
  tap(controls->seekBar(), {controls->seekBar()->width() / 2, 8});
  EXPECT_TRUE(log.seeks.empty());
  log.duration = 2000;
  log.onDuration(2000);
  // The position of 500 reported earlier was kept, so the duration alone moves the bar: 500 / 2000
  // = 0.25.
  EXPECT_DOUBLE_EQ(controls->seekBar()->fraction(), 0.25);
  tap(controls->seekBar(), {controls->seekBar()->width() / 2, 8});
  ASSERT_EQ(log.seeks.size(), 1u);
  // The middle of the bar is half of 2000, so about 1000; the slack of 100 covers rounding to
  // whole pixels and the bar's edges.
  EXPECT_NEAR(static_cast<double>(log.seeks[0]), 1000, 100);
  // A position beyond the end would give 1.5 and is limited to 1.
  EXPECT_EQ(_MediaPlaybackControls::progressOf(3000, 2000), 1.0);

  // A length learnt while the file loaded, without its own event, shows with the next position.
  log.duration = 4000;
  log.reportPosition(1000);
  // 1000 / 4000 = 0.25. With the old duration of 2000 it would be 0.5, so this shows that the
  // duration is read again with the position.
  EXPECT_DOUBLE_EQ(controls->seekBar()->fraction(), 0.25);
}

TEST_F(MediaControlsTest, MuteRemembersTheVolume) {
  auto* controls = controlsFor({QStringLiteral("/tmp/a.mp4")});
  testing::FakeMediaLog& log = media_->last();
  // The volume is set in the player itself, not through the controls, so muting has to ask the
  // player for the value it remembers.
  log.volume = 0.6;
  tap(controls->muteButton(), {4, 4});
  EXPECT_EQ(log.volume, 0);
  EXPECT_EQ(controls->muteButton()->options().tooltip, QStringLiteral("Unmute"));
  tap(controls->muteButton(), {4, 4});
  EXPECT_NEAR(log.volume, 0.6, 1e-9);
  // The controls count from 0 to 100 and the player from 0 to 1, so 0.6 there is 60 here.
  EXPECT_NEAR(controls->volume(), 60, 1e-9);
}

// The player is already silent, so the first tap unmutes. There is no earlier volume to go back
// to, and restoring 0 would leave the button without effect.
TEST_F(MediaControlsTest, UnmutingWithNothingRememberedGivesFullVolume) {
  auto* controls = controlsFor({QStringLiteral("/tmp/a.mp4")});
  media_->last().volume = 0;
  tap(controls->muteButton(), {4, 4});
  EXPECT_EQ(media_->last().volume, 1.0);
  EXPECT_EQ(controls->volume(), 100);
  EXPECT_EQ(controls->muteButton()->options().tooltip, QStringLiteral("Mute"));
}

// Looping starts at "all", so three taps go through one and off and come back to all. The button
// is lit in both looping states and dark when the loop is off.
TEST_F(MediaControlsTest, LoopAndLookButtonsCycle) {
  auto* controls = controlsFor({QStringLiteral("/tmp/a.mp4")});
  const QStringList loops{QString::fromUtf8("Looping this one \u00B7 tap for off"),
                          QString::fromUtf8("Loop off \u00B7 tap to loop all"),
                          QString::fromUtf8("Looping all \u00B7 tap for one")};
  for (const QString& expected : loops) {
    tap(controls->loopButton(), {4, 4});
    drainEvents();
    EXPECT_EQ(controls->loopButton()->options().tooltip, expected);
    EXPECT_EQ(controls->loopButton()->options().active,
              expected != QString::fromUtf8("Loop off \u00B7 tap to loop all"));
  }

  auto* look = controls->findChild<_MediaDisplayModeButton*>();
  ASSERT_TRUE(look);
  EXPECT_FALSE(look->button()->options().active);
  QStringList seen;
  // Eight taps lead through the looks and back to the normal one, where the button is dark again.
  // Index 6 holds the look after the seventh tap, the last before the return.
  for (int i = 0; i < 8; ++i) {
    tap(look->button(), {4, 4});
    drainEvents();
    seen << _MediaDisplayModeButton::label(container().read(mediaDisplayModeProvider));
  }
  EXPECT_EQ(container().read(mediaDisplayModeProvider), MediaDisplayMode::normal);
  EXPECT_EQ(seen.at(6), QStringLiteral("Audio only — frame hidden"));
  EXPECT_FALSE(look->button()->options().active);
}

}  // namespace
}  // namespace nolvex
