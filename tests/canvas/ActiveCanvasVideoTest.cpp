/*
 * Checks that the canvas holds at most one open video player and hands it over properly between
 * items. A request goes through ensure, which starts a session on the fake player; the test then
 * completes the open by hand and drains the event queue so that the continuation runs and the
 * callback gets its answer. The per-session logs of opens, seeks and closes show what reached the
 * player, while the notifier's state shows what the canvas sees.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"

namespace nolvex {
namespace {

class ActiveCanvasVideoTest : public testing::AppFixture {
 protected:
  // The fake is registered under the player's channel and the registry overridden here, before a
  // test body first reads the notifier. The shared pointer is kept so tests can drive the same
  // fake that the notifier uses.
  ActiveCanvasVideoTest() : media(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  ActiveCanvasVideoNotifier& notifier() { return container().read(activeCanvasVideoProvider); }

  // Ensures and opens at once; the answer after the continuation has run.
  std::optional<ActiveCanvasVideo> ensureOpened(const QString& id, const QString& path,
                                                qint64 startMs) {
    std::optional<ActiveCanvasVideo> answer;
    const size_t before = media->logs.size();
    notifier().ensure(id, path, startMs, [&](const auto& video) { answer = video; });
    // A longer log list means that ensure started a new session, and only then is there an open to
    // finish. For an item that is already open, the last log belongs to a session that has
    // finished opening.
    if (media->logs.size() > before) media->last().finishOpen(20000);
    // The callback writes to a local by reference, so the queue is drained before returning; an
    // answer that has not come by then is reported as empty.
    testing::drainEvents();
    return answer;
  }

  std::shared_ptr<testing::FakeMediaPlayer> media;
};

TEST_F(ActiveCanvasVideoTest, TheSameItemIsFreeAndAnotherItemReopensAtItsPosition) {
  const auto a = ensureOpened(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0);
  ASSERT_TRUE(a);
  EXPECT_EQ(media->logs.size(), 1u);
  EXPECT_TRUE(media->logs[0]->seeks.empty());  // a position of 0 opens without a seek
  EXPECT_EQ(media->logs[0]->opened, QStringList{QStringLiteral("/a.mp4")});

  // The id alone decides: with the same id, the different path and the position 9000 are both
  // ignored, and the same player comes back with no new session and no seek.
  const auto again = ensureOpened(QStringLiteral("A"), QStringLiteral("/other.mp4"), 9000);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->player, a->player);
  EXPECT_EQ(media->logs.size(), 1u);
  EXPECT_TRUE(media->logs[0]->seeks.empty());

  ensureOpened(QStringLiteral("B"), QStringLiteral("/b.mp4"), 0);
  EXPECT_EQ(media->logs[0]->closes, 1);
  // Opening B closed A's session, so returning to A needs a third one, which starts with a seek to
  // the requested 4200.
  const auto third = ensureOpened(QStringLiteral("A"), QStringLiteral("/a.mp4"), 4200);
  ASSERT_TRUE(third);
  EXPECT_EQ(media->logs.size(), 3u);
  EXPECT_EQ(media->logs[1]->closes, 1);
  EXPECT_EQ(media->logs[2]->opened, QStringList{QStringLiteral("/a.mp4")});
  EXPECT_EQ(media->logs[2]->seeks, std::vector<qint64>{4200});
  EXPECT_EQ(notifier().state()->player, third->player);
  EXPECT_EQ(media->liveSessions(), 1);
}

TEST_F(ActiveCanvasVideoTest, ReleaseIfPausedClosesOnlyAPausedVideo) {
  ensureOpened(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0);
  media->last().reportPlaying(true);
  notifier().releaseIfPaused();
  EXPECT_TRUE(notifier().state());
  EXPECT_EQ(media->last().closes, 0);

  media->last().reportPlaying(false);
  notifier().releaseIfPaused();
  EXPECT_FALSE(notifier().state());
  EXPECT_EQ(media->last().closes, 1);
  // With nothing held any more, a further release must do nothing, so the close count stays at 1.
  notifier().releaseIfPaused();
  EXPECT_EQ(media->last().closes, 1);
}

TEST_F(ActiveCanvasVideoTest, TheStateIsClearedAtOnceWhenAnotherItemAsks) {
  ensureOpened(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0);
  // B's open is left unfinished and no events are drained, so the checks see what ensure does
  // within the call itself: the old player is closed and the state emptied before the new one is
  // ready.
  notifier().ensure(QStringLiteral("B"), QStringLiteral("/b.mp4"), 0, [](const auto&) {});
  EXPECT_FALSE(notifier().state());
  EXPECT_EQ(media->logs[0]->closes, 1);
}

TEST_F(ActiveCanvasVideoTest, OverlappingEnsuresEitherFinishingFirstLeaveOneLivePlayer) {
  for (const bool firstFinishesFirst : {true, false}) {
    SCOPED_TRACE(firstFinishesFirst);
    // Cleared on each pass so that the indexes hold: 0 is Z, 1 is A and 2 is B.
    media->logs.clear();
    ensureOpened(QStringLiteral("Z"), QStringLiteral("/z.mp4"), 0);
    std::optional<ActiveCanvasVideo> first;
    std::optional<ActiveCanvasVideo> second;
    notifier().ensure(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0,
                      [&](const auto& video) { first = video; });
    notifier().ensure(QStringLiteral("B"), QStringLiteral("/b.mp4"), 0,
                      [&](const auto& video) { second = video; });
    testing::FakeMediaLog& a = *media->logs[1];
    testing::FakeMediaLog& b = *media->logs[2];
    if (firstFinishesFirst) {
      a.finishOpen(1000);
      testing::drainEvents();
      b.finishOpen(1000);
    } else {
      b.finishOpen(1000);
      testing::drainEvents();
      a.finishOpen(1000);
    }
    testing::drainEvents();
    // Both callers get a video, even the one whose player is then replaced by the later finisher.
    ASSERT_TRUE(first && second);
    // A session may be dropped on more than one path here, so this guards against closing it
    // twice.
    for (const auto& log : media->logs) EXPECT_LE(log->closes, 1);
    EXPECT_EQ(media->liveSessions(), 1);
    // The last open to finish wins, not the last request: when A finishes first B ends up as the
    // state, and when B finishes first it is A.
    EXPECT_EQ(notifier().state()->id,
              firstFinishesFirst ? QStringLiteral("B") : QStringLiteral("A"));
    notifier().releaseIfPaused();
    EXPECT_EQ(media->liveSessions(), 0);
  }
}

TEST_F(ActiveCanvasVideoTest, AnEnsureFinishingAfterTheNotifierIsGoneAnswersNothing) {
  // A notifier owned by the test rather than the container, so it can be destroyed while its open
  // is still pending.
  auto own = std::make_unique<ActiveCanvasVideoNotifier>(container());
  bool answered = false;
  std::optional<ActiveCanvasVideo> answer;
  own->ensure(QStringLiteral("A"), QStringLiteral("/a.mp4"), 3000, [&](const auto& video) {
    answered = true;
    answer = video;
  });
  own.reset();
  media->last().finishOpen(1000);
  testing::drainEvents();
  // The callback still runs exactly when the open completes, but with an empty answer, and the
  // player that nobody can own any more is closed.
  EXPECT_TRUE(answered);
  EXPECT_FALSE(answer);
  EXPECT_EQ(media->last().closes, 1);
}

TEST_F(ActiveCanvasVideoTest, DisposingTheNotifierClosesTheOpenVideo) {
  auto own = std::make_unique<ActiveCanvasVideoNotifier>(container());
  own->ensure(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0, [](const auto&) {});
  media->last().finishOpen(1000);
  testing::drainEvents();
  // The video is playing, so this also shows that disposal does not follow the paused-only rule of
  // releaseIfPaused.
  media->last().reportPlaying(true);
  own.reset();
  EXPECT_EQ(media->last().closes, 1);
}

TEST_F(ActiveCanvasVideoTest, WithoutAMediaPlayerEnsureAnswersNothing) {
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(
                               std::make_shared<PlatformRegistry>()));
  bool answered = false;
  // Built after the registry has been replaced by an empty one, so it finds no player to use.
  ActiveCanvasVideoNotifier own(container());
  own.ensure(QStringLiteral("A"), QStringLiteral("/a.mp4"), 0, [&](const auto& video) {
    answered = true;
    EXPECT_FALSE(video);
  });
  // No events are drained first: with no player the empty answer comes during the ensure call. The
  // flag also proves that the check inside the callback ran.
  EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace nolvex
