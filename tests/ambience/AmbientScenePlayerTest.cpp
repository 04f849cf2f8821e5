// The shared player of the user's video scene over a fake media player: the requests each run
// of views makes, in order, and when the cell releases the player.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/PlatformCells.h"
#include "state/media/AmbientScenePlayer.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"

namespace nolvex {
namespace {

using testing::FakeMediaPlayer;

// The paths need no files behind them, because the fake player only records what it is asked.
const QString kSceneA = QStringLiteral("/scenes/a.mp4");
const QString kSceneB = QStringLiteral("/scenes/b.mp4");

// One row of the table: the steps to run and the exact requests they must cause. The length of
// calls is also the number of players expected, so an empty list means that none was made.
struct SceneRun {
  const char* name;
  std::function<void(AmbientScenePlayer&)> run;
  // The requests of every player made, one list per player.
  std::vector<QStringList> calls;
};

TEST(AmbientScenePlayerTest, EachRunOfViewsMakesTheRequestsItShould) {
  const std::vector<SceneRun> runs = {
      {"show, hide and show again opens the file once",
       [](AmbientScenePlayer& p) {
         // The second show finds the same path already open, so it sends only the volume and play,
         // and the scene goes on from where it paused.
         p.show(kSceneA, true);
         p.hide();
         p.show(kSceneA, true);
       },
       {{"loop 1", "open /scenes/a.mp4 playing", "volume 0", "play", "pause", "volume 0",
         "play"}}},
      {"muting a playing scene only changes the volume",
       [](AmbientScenePlayer& p) {
         // Only show sends a play. With an unchanged path, open comes down to a volume request, 0
         // for muted and 1 for audible.
         p.show(kSceneA, false);
         p.open(kSceneA, true);
         p.open(kSceneA, false);
       },
       {{"loop 1", "open /scenes/a.mp4 playing", "volume 1", "play", "volume 0", "volume 1"}}},
      {"a new path opens the new file without another play",
       [](AmbientScenePlayer& p) {
         // The open request already asks for playing, which is why no play follows. The volume is
         // sent again for the new file.
         p.show(kSceneA, true);
         p.open(kSceneB, true);
       },
       {{"loop 1", "open /scenes/a.mp4 playing", "volume 0", "play",
         "open /scenes/b.mp4 playing", "volume 0"}}},
      {"two views share the player; it pauses when both are gone",
       [](AmbientScenePlayer& p) {
         // The first hide leaves one view and sends nothing, and the second brings the count to
         // zero and pauses. The third has no view left to take away but still sends a pause, hence
         // two at the end.
         p.show(kSceneA, true);
         p.show(kSceneA, true);
         p.hide();
         p.hide();
         p.hide();
       },
       {{"loop 1", "open /scenes/a.mp4 playing", "volume 0", "play", "volume 0", "play",
         "pause", "pause"}}},
      {"after a release the scene opens again from its start on a new player",
       [](AmbientScenePlayer& p) {
         // The second release finds no player and adds nothing. The show after it makes a new one,
         // which has to be set up from the loop request onwards in a log of its own.
         p.show(kSceneA, true);
         p.release();
         p.release();
         p.show(kSceneA, true);
       },
       {{"loop 1", "open /scenes/a.mp4 playing", "volume 0", "play", "close"},
        {"loop 1", "open /scenes/a.mp4 playing", "volume 0", "play"}}},
      {"hiding or releasing with no player does nothing",
       [](AmbientScenePlayer& p) {
         p.hide();
         p.release();
       },
       {}},
  };
  for (const SceneRun& run : runs) {
    FakeMediaPlayer media;
    AmbientScenePlayer player([&media] { return media.createSession(); });
    run.run(player);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(media.logs.size(), run.calls.size()) << run.name;
    for (size_t i = 0; i < run.calls.size(); ++i) {
      EXPECT_EQ(media.logs[i]->calls, run.calls[i]) << run.name << ", player " << i;
    }
  }
}

TEST(AmbientScenePlayerTest, TheVisibleCountNeverGoesBelowZeroAndShowAnswersTheOutput) {
  FakeMediaPlayer media;
  AmbientScenePlayer player([&media] { return media.createSession(); });
  EXPECT_NE(player.show(kSceneA, true), nullptr);
  EXPECT_EQ(player.visibleCount(), 1);
  player.hide();
  // One hide more than there were shows; without the floor at zero the next show would bring the
  // count to 0 instead of 1.
  player.hide();
  EXPECT_EQ(player.visibleCount(), 0);
  // Both calls answer the same output, but only show adds a view, so the count is 1 whichever of
  // the two runs first.
  EXPECT_EQ(player.open(kSceneA, true), player.show(kSceneA, true));
  EXPECT_EQ(player.visibleCount(), 1);

  // A factory may answer with no session at all. Then show gives null and the hide after it must
  // cope without a player.
  AmbientScenePlayer silent([] { return std::unique_ptr<MediaSession>(); });
  EXPECT_EQ(silent.show(kSceneA, true), nullptr);
  silent.hide();
  EXPECT_FALSE(silent.hasPlayer());
}

class AmbientScenePlayerCellTest : public testing::AppFixture {
 protected:
  // The registry is overridden before the first read, then one video and one photo are stored for
  // the tests to switch between. EXPECT is used because gtest's ASSERT macros cannot be used in a
  // constructor.
  AmbientScenePlayerCellTest() : media(std::make_shared<FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    SettingsStore& settings = container().read(taskRepositoryProvider)->settings();
    EXPECT_TRUE(settings.addAmbientScene(QStringLiteral("video"), kSceneA, false));
    EXPECT_TRUE(settings.addAmbientScene(QStringLiteral("image"), QStringLiteral("/p.jpg"), false));
  }
  // Drains the events, since the scene player's cell learns of the new active scene only after the
  // row has been delivered.
  void activate(const QString& path) {
    ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().setActiveAmbientScene(path));
    testing::drainEvents();
  }
  AmbientScenePlayer& scene() { return *container().read(ambientScenePlayerProvider); }

  std::shared_ptr<FakeMediaPlayer> media;
};

TEST_F(AmbientScenePlayerCellTest, TheCellReleasesThePlayerOnceTheSceneIsNoLongerAVideo) {
  activate(kSceneA);
  scene().show(kSceneA, true);
  ASSERT_EQ(media->logs.size(), 1u);

  // Another theme pack while the video is active keeps the player.
  const auto& packs = builtInThemePacks();
  ASSERT_GE(packs.size(), 2u);
  // Changes the theme and nothing about the scene, so a player lost here would mean that the cell
  // reacts to more than the kind of scene.
  container().set(themePreviewProvider, std::optional<QString>(packs[1].id));
  testing::drainEvents();
  EXPECT_TRUE(media->last().live());
  EXPECT_TRUE(scene().hasPlayer());

  activate(QStringLiteral("/p.jpg"));
  EXPECT_FALSE(media->last().live()) << "a photo scene disposes of the player";
  EXPECT_FALSE(scene().hasPlayer());

  // Activating the video again is followed by an explicit show, which makes a second player since
  // the first one was closed.
  activate(kSceneA);
  scene().show(kSceneA, true);
  ASSERT_EQ(media->logs.size(), 2u);
  // Index 1 comes after the loop request. QStringList's value() gives an empty string when the
  // list is too short, so a missing request fails the comparison and does not read past the end.
  EXPECT_EQ(media->last().calls.value(1), QStringLiteral("open /scenes/a.mp4 playing"));
}

}  // namespace
}  // namespace nolvex
