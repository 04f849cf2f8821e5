// The dashboard's media controller over a fake media player: when the player is made, what
// each operation asks of it, and what the queue holds.

#include <gtest/gtest.h>

#include "platform/PlatformCells.h"
#include "state/media/MediaCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"

namespace nolvex {
namespace {

// Runs the real MediaPlayerController against a fake player registered under the media channel, so
// each test can read what reached the player. The controller owns the queue and the loop mode and
// makes its player only when an operation needs one. The fake keeps one log per player made, so an
// empty list of logs proves that none was. Tests that look at last() must therefore first do
// something that creates a player.
class MediaPlayerControllerTest : public testing::AppFixture {
 protected:
  // The override is set before any test reads the controller, which would otherwise find the
  // default registry.
  MediaPlayerControllerTest() : media(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  MediaPlayerController& controller() { return container().read(mediaPlayerControllerProvider); }
  QStringList queuedPaths() {
    QStringList paths;
    for (const MediaQueueItem& item : controller().state()) paths.append(item.path);
    return paths;
  }

  std::shared_ptr<testing::FakeMediaPlayer> media;
};

TEST_F(MediaPlayerControllerTest, ReadingTheQueueMakesNoPlayerAndReadingTheOutputDoes) {
  EXPECT_TRUE(controller().state().isEmpty());
  EXPECT_TRUE(media->logs.empty());
  // This step moves the loop mode from All to One with no player to tell. The player made below
  // has to start in One.
  controller().cycleLoop();
  controller().clear();
  EXPECT_TRUE(media->logs.empty()) << "neither needs a player";

  const std::shared_ptr<MediaSession> output = controller().controller();
  ASSERT_TRUE(output);
  ASSERT_EQ(media->logs.size(), 1u);
  EXPECT_EQ(media->last().loopModes, std::vector<LoopMode>{LoopMode::One})
      << "made in the loop mode already chosen";
  EXPECT_EQ(controller().controller(), output);
  controller().playPause();
  controller().next();
  controller().previous();
  EXPECT_EQ(media->logs.size(), 1u) << "one player for every operation";
  // Nothing has been reported as playing yet, so playPause asks for play.
  EXPECT_EQ(media->last().plays, 1);
  EXPECT_EQ(media->last().nexts, 1);
  EXPECT_EQ(media->last().previouses, 1);
}

TEST_F(MediaPlayerControllerTest, OpeningReplacesTheQueueAndPlaysTheNewFilesOnly) {
  controller().openFiles({});
  EXPECT_TRUE(media->logs.empty()) << "an empty list changes nothing";

  controller().openFiles({"/m/a.mp4", "/m/b.MP3", "/m/c.mov"});
  controller().openFiles({"/m/song.m4a", "/m/clip"});
  // The second open replaces the queue. A name without an extension counts as not audio.
  EXPECT_EQ(controller().state(),
            (QList<MediaQueueItem>{{"/m/song.m4a", true}, {"/m/clip", false}}));
  ASSERT_EQ(media->logs.size(), 1u);
  // The log adds up over both opens, so three paths and then two mean that the second open did not
  // send the old files again.
  EXPECT_EQ(media->last().opened,
            (QStringList{"/m/a.mp4", "/m/b.MP3", "/m/c.mov", "/m/song.m4a", "/m/clip"}))
      << "each open hands the player its whole list";
  EXPECT_EQ(media->last().plays, 2);

  // Once the player reports that it is playing, the same playPause call pauses it.
  media->last().reportPlaying(true);
  controller().playPause();
  EXPECT_EQ(media->last().pauses, 1);

  int published = 0;
  auto watching =
      container().subscribe(mediaPlayerControllerProvider, [&](auto&) { ++published; });
  controller().clear();
  EXPECT_TRUE(controller().state().isEmpty());
  EXPECT_EQ(media->last().stops, 1);
  EXPECT_EQ(media->last().closes, 0) << "clearing keeps the player";
  EXPECT_EQ(published, 1);
}

TEST_F(MediaPlayerControllerTest, CycleLoopStepsThroughTheModesAndRepublishesTheQueue) {
  controller().openFiles({"/m/a.mp4"});
  // Kept to compare with at the end: the queue is published again although its contents do not
  // change.
  const QList<MediaQueueItem> queue = controller().state();
  int published = 0;
  auto watching =
      container().subscribe(mediaPlayerControllerProvider, [&](auto&) { ++published; });
  EXPECT_EQ(controller().loopMode(), LoopMode::All);
  for (int i = 0; i < 3; ++i) controller().cycleLoop();
  // The first All is the mode the player was made in; the other three come from the cycle All,
  // One, None and back to All.
  EXPECT_EQ(media->last().loopModes,
            (std::vector<LoopMode>{LoopMode::All, LoopMode::One, LoopMode::None, LoopMode::All}));
  EXPECT_EQ(controller().loopMode(), LoopMode::All);
  EXPECT_EQ(published, 3);
  EXPECT_EQ(controller().state(), queue);
}

TEST_F(MediaPlayerControllerTest, MuteRemembersTheVolumeOnTheHundredScale) {
  controller().toggleMute();
  ASSERT_EQ(media->logs.size(), 1u) << "muting makes the player";
  testing::FakeMediaLog& player = media->last();
  EXPECT_EQ(player.volume, 0.0);
  controller().toggleMute();
  EXPECT_EQ(player.volume, 1.0);

  // The level is changed on the player itself, behind the controller. The next mute has to read it
  // from there: going by the earlier remembered level would bring back 1.0 instead of 0.6.
  player.volume = 0.6;
  controller().toggleMute();
  EXPECT_EQ(player.volume, 0.0);
  controller().toggleMute();
  EXPECT_DOUBLE_EQ(player.volume, 0.6);
}

TEST_F(MediaPlayerControllerTest, AtZeroNeverMutedUnmutingGivesFullVolume) {
  // Makes the player first, so that there is a log whose volume can be set.
  controller().controller();
  media->last().volume = 0;
  controller().toggleMute();
  // No earlier level was remembered, and restoring the current 0 would leave the player silent, so
  // unmuting falls back to full volume.
  EXPECT_EQ(media->last().volume, 1.0);
}

TEST_F(MediaPlayerControllerTest, DisposeReleasesThePlayerAndAFreshContainerStartsNormal) {
  EXPECT_EQ(container().read(mediaDisplayModeProvider), MediaDisplayMode::normal);
  container().set(mediaDisplayModeProvider, MediaDisplayMode::crt);
  EXPECT_EQ(debugText(container().read(mediaDisplayModeProvider)),
            QStringLiteral("MediaDisplayMode.crt"));
  EXPECT_FALSE(container().read(ambientVideoControllerProvider));

  controller().openFiles({"/m/a.mp4"});
  controller().dispose();
  EXPECT_EQ(media->last().closes, 1);
  // Asked through hasPlayer because controller() is the call that makes a player.
  EXPECT_FALSE(controller().hasPlayer());

  Container fresh;
  EXPECT_EQ(fresh.read(mediaDisplayModeProvider), MediaDisplayMode::normal);
}

TEST(MediaPlayerControllerAlone, WithoutAPlayerEveryOperationIsQuiet) {
  // The factory returns null, as when no player can be had. Each operation must bear that, and the
  // queue still takes the opened file.
  MediaPlayerController unplayable([] { return std::unique_ptr<MediaSession>(); });
  unplayable.openFiles({"/m/a.mp4"});
  unplayable.playPause();
  unplayable.toggleMute();
  unplayable.next();
  EXPECT_FALSE(unplayable.controller());
  EXPECT_EQ(unplayable.state().size(), 1);
}

}  // namespace
}  // namespace nolvex
