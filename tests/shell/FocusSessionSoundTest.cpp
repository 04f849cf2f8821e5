// A focus session through the timer plays its sound on the real ambient engine, over fake audio
// players and a sound bundle the test fills.

#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "shell/HeldTimers.h"
#include "state/focus/FocusSounds.h"
#include "state/focus/TimerNotifier.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeAudio.h"

namespace nolvex {
namespace {

class FocusSessionSoundTest : public testing::AppFixture {
 protected:
  // The constructor body runs after the members are initialised, so timers already exists here
  // though it is declared below. The overrides are in place before a test reads the timer.
  FocusSessionSoundTest() : audio(testing::installFakeAudio(container())) {
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
    FocusSounds::Sources sources;
    sources.supportFolder = [this] { return Result<QString>::success(supportFolder()); };
    // Any asset name yields the same 4096 bytes, so the test can tell sounds apart only by file
    // path.
    sources.readAsset = [](const QString&) -> std::optional<QByteArray> {
      return QByteArray(4096, 'r');
    };
    container().overrideWith(focusSoundsProvider,
                             std::make_shared<FocusSounds>(std::move(sources)));
  }

  testing::FakeAudio audio;
  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
};

TEST_F(FocusSessionSoundTest, ASessionStartedThroughTheTimerLoopsItsSoundAndStopsIt) {
  AppStatsCompanion row;
  row.ambientSoundId = QStringLiteral("rain");
  row.ambientVolume = 0.4;
  // The sound and volume must be stored before the session starts, as the later checks expect both
  // from this row.
  ASSERT_TRUE(container().read(databaseProvider)->upsertAppStats(
      AppStatsCompanion::insert(QString::fromLatin1(kAppStatsId), row)));
  testing::drainEvents();

  TimerNotifier& timer = container().read(timerProvider);
  timer.start();
  ASSERT_EQ(audio.players->logs.size(), 2u) << "the engine's two players";
  testing::FakePlayerLog& front = *audio.players->logs.front();
  // Playing may begin only after events have run, so the loop is pumped until the first play is
  // logged.
  ASSERT_TRUE(testing::pumpUntil([&] { return front.plays > 0; }));
  ASSERT_EQ(front.sources.size(), 1u);
  EXPECT_TRUE(front.sources.front().path.contains(fileStem(AmbientSound::rain)))
      << front.sources.front().path.toStdString();
  ASSERT_FALSE(front.volumes.empty());
  EXPECT_DOUBLE_EQ(front.volumes.front(), 0.4);

  // Starting may already have stopped the player, so only the difference across timer.stop()
  // counts.
  const int stopsBefore = front.stops;
  timer.stop();
  EXPECT_EQ(front.stops, stopsBefore + 1);
}

}  // namespace
}  // namespace nolvex
