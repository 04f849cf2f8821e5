// The music library end to end on the real libmpv players (null audio output): a discovery
// composes and renders a real track into the cache folder, stores it counted as played, and the
// player plays it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "audio/MpvAudioPlayers.h"
#include "platform/PlatformCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sound/MusicLibraryController.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

// A render of up to three minutes of music on a loaded machine, then mpv's first events.
constexpr int kLiveMusicWaitMs = 180'000;

// Real players whose state changes the test sees too.
class WatchedPlayers final : public AudioPlayers {
 public:
  explicit WatchedPlayers(std::shared_ptr<AudioPlayers> inner) : inner_(std::move(inner)) {}
  bool isAvailable() const override { return inner_->isAvailable(); }
  // Defined further down, because it needs the complete WatchedPlayer class.
  std::unique_ptr<AudioPlayer> createPlayer() override;

  // The states of all players made here, in the order they arrive. The players write into it
  // through a reference, so this object has to outlive them.
  std::vector<PlayerState> states;

 private:
  std::shared_ptr<AudioPlayers> inner_;
};

// Passes each call on to the real player except onStateChanged(). The inner player's state handler
// is taken in the constructor for recording, so the caller's own handler is kept in onState_ and
// called from there.
class WatchedPlayer final : public AudioPlayer {
 public:
  WatchedPlayer(std::unique_ptr<AudioPlayer> inner, WatchedPlayers& owner)
      : inner_(std::move(inner)), owner_(owner) {
    // The handler captures this, so the object must stay where it is; createPlayer() makes it on
    // the heap and hands out only the pointer.
    inner_->onStateChanged([this](PlayerState state) {
      // Recorded before it is passed on, so the list already holds the state when the caller's
      // handler runs.
      owner_.states.push_back(state);
      if (onState_) onState_(state);
    });
  }
  Status setSource(const AudioSource& source) override { return inner_->setSource(source); }
  void play() override { inner_->play(); }
  void pause() override { inner_->pause(); }
  void resume() override { inner_->resume(); }
  void stop() override { inner_->stop(); }
  void seek(qint64 positionMs) override { inner_->seek(positionMs); }
  void setVolume(double volume) override { inner_->setVolume(volume); }
  void setLooping(bool loop) override { inner_->setLooping(loop); }
  qint64 positionMs() const override { return inner_->positionMs(); }
  qint64 durationMs() const override { return inner_->durationMs(); }
  void onStateChanged(std::function<void(PlayerState)> handler) override {
    // A later handler replaces the earlier one, and an empty one stops the passing on, while
    // recording continues either way.
    onState_ = std::move(handler);
  }
  void onDurationChanged(std::function<void(qint64)> handler) override {
    inner_->onDurationChanged(std::move(handler));
  }
  void onPositionChanged(std::function<void(qint64)> handler) override {
    inner_->onPositionChanged(std::move(handler));
  }
  void onEndOfFile(std::function<void()> handler) override {
    inner_->onEndOfFile(std::move(handler));
  }

 private:
  std::unique_ptr<AudioPlayer> inner_;
  WatchedPlayers& owner_;
  std::function<void(PlayerState)> onState_;
};

std::unique_ptr<AudioPlayer> WatchedPlayers::createPlayer() {
  std::unique_ptr<AudioPlayer> inner = inner_->createPlayer();
  // A missing player is passed on as null, since the wrapper uses its inner player without
  // checking it.
  if (!inner) return nullptr;
  return std::make_unique<WatchedPlayer>(std::move(inner), *this);
}

class MusicLibraryLiveTest : public AppFixture {
 protected:
  MusicLibraryLiveTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    // The member players is declared below but already set here, because member initialisers run
    // before the constructor's body. The registry takes the place of the usual one, so the library
    // finds these players under the audio channel.
    registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel), players);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  std::shared_ptr<WatchedPlayers> players = std::make_shared<WatchedPlayers>(
      std::make_shared<plugins::MpvAudioPlayers>(QStringLiteral("null")));
};

TEST_F(MusicLibraryLiveTest, DiscoverRendersStoresAndPlaysANewTrack) {
  MusicLibraryController& library = container().read(musicLibraryControllerProvider);
  std::optional<Result<GeneratedTrack>> answer;
  library.discover([&](Result<GeneratedTrack> made) { answer = std::move(made); });
  // The answer comes from the event loop, and the callback writes to a local variable, so the test
  // has to stay here until it arrives.
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }, kLiveMusicWaitMs));
  ASSERT_TRUE(answer->ok()) << answer->error().toStdString();
  const GeneratedTrack made = answer->value();

  // The render's name is the track's id with a fixed ending, so a change to that ending has to be
  // made here as well.
  const QFileInfo render(QDir(supportFolder())
                             .filePath(QStringLiteral("generated_music/") + made.id +
                                       QStringLiteral(".c1.v2.s2.wav")));
  EXPECT_TRUE(render.isFile());
  // A plain WAV header takes 44 bytes, so a larger file holds sound data too.
  EXPECT_GT(render.size(), 44);

  auto row = container().read(taskRepositoryProvider)->settings().appStats();
  // Both layers are checked, since the row is dereferenced twice below.
  ASSERT_TRUE(row && row.value());
  const QList<GeneratedTrack> stored = decodeGeneratedTracks((*row)->generatedTracksJson);
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.front().id, made.id);
  // Discovering a track also starts it, which already counts as one play.
  EXPECT_EQ(stored.front().played, 1);
  // The provider's list follows the stored row through the event loop, so it is waited for, not
  // read at once.
  EXPECT_TRUE(pumpUntil([&] { return container().read(musicLibraryProvider).size() == 1; },
                        kLiveMusicWaitMs));

  EXPECT_EQ(library.state().mode, MusicPlaybackMode::single);
  EXPECT_TRUE(pumpUntil(
      [&] {
        // Searches the whole history, because another state may have followed Playing by the time
        // the condition is checked.
        return std::find(players->states.begin(), players->states.end(), PlayerState::Playing) !=
               players->states.end();
      },
      kLiveMusicWaitMs));
  // Ends playback before the fixture is taken down.
  library.stop();
}

}  // namespace
}  // namespace nolvex::testing
