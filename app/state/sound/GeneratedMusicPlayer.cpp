/*
 * Plays one generated track at a time and reports to the caller how each accepted or dropped
 * request ended. A play records the track, asks the cache for its file and starts the player in
 * the answer if the request is still the latest. The current track doubles as the sign that
 * playback is wanted: pause, resume and the end-of-track callback do nothing without it.
 */
#include "state/sound/GeneratedMusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "state/sound/GeneratedMusicCache.h"

namespace nolvex {
namespace {

double musicLevel(double volume) {
  return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

}  // namespace

GeneratedMusicPlayer::GeneratedMusicPlayer(std::shared_ptr<GeneratedMusicCache> cache,
                                           MakePlayer makePlayer)
    : cache_(std::move(cache)), makePlayer_(std::move(makePlayer)) {}

GeneratedMusicPlayer::~GeneratedMusicPlayer() {
  *alive_ = false;
}

void GeneratedMusicPlayer::play(const GeneratedTrack& track, bool loop, double volume,
                                Started started) {
  const quint64 generation = ++generation_;
  current_ = track;
  volume_ = musicLevel(volume);
  std::weak_ptr<bool> alive = alive_;
  cache_->wavFor(track, [this, alive, generation, loop,
                         started = std::move(started)](std::optional<QString> path) {
    // After destruction the answer ends here and `started` is not called.
    if (alive.expired()) return;
    // Play A takes generation 1 and play B takes 2; A's answer finds 1 ≠ 2, reports superseded and
    // leaves B as the current track.
    MusicStart outcome = MusicStart::superseded;
    if (generation == generation_) {
      outcome = path ? start(*path, loop) : MusicStart::failed;
      // Cleared before `started` runs, so the listener already sees that there is no track.
      if (outcome == MusicStart::failed) current_.reset();
    }
    if (started) started(outcome);
  });
}

MusicStart GeneratedMusicPlayer::start(const QString& path, bool loop) {
  makePlayerOnce();
  // No audio here: the music stays silent.
  if (!player_) return MusicStart::failed;
  player_->setLooping(loop);
  player_->setVolume(volume_);
  if (!player_->setSource(AudioSource{AudioSourceKind::File, path, {}})) return MusicStart::failed;
  player_->play();
  return MusicStart::started;
}

// The state callback is registered together with the player, so later plays do not add a second
// one.
void GeneratedMusicPlayer::makePlayerOnce() {
  if (player_ || !makePlayer_) return;
  player_ = makePlayer_();
  if (!player_) return;
  player_->onStateChanged([this](PlayerState state) {
    // A completion that arrives after a stop finds no track and is ignored.
    if (state != PlayerState::Completed || !current_) return;
    // Cleared before the callback, which may call play and set the next track; clearing afterwards
    // would wipe that one.
    current_.reset();
    if (onComplete_) onComplete_();
  });
}

void GeneratedMusicPlayer::stop() {
  // Outdates a pending render, whose answer then reports superseded.
  ++generation_;
  current_.reset();
  if (player_) player_->stop();
}

void GeneratedMusicPlayer::pause() {
  if (player_ && current_) player_->pause();
}

void GeneratedMusicPlayer::resume() {
  if (player_ && current_) player_->resume();
}

void GeneratedMusicPlayer::setVolume(double volume) {
  volume_ = musicLevel(volume);
  if (player_) player_->setVolume(volume_);
}

void GeneratedMusicPlayer::deleteCache(const QString& id) {
  cache_->deleteCache(id);
}

const Cell<std::shared_ptr<GeneratedMusicPlayer>> generatedMusicPlayerProvider{
    "generatedMusicPlayerProvider", [](Ref& ref) -> std::shared_ptr<GeneratedMusicPlayer> {
      std::shared_ptr<const AppFolders> folders = ref.read(appFoldersProvider);
      std::shared_ptr<AudioPlayers> players = platformPlugin<AudioPlayers>(ref.container());
      return std::make_shared<GeneratedMusicPlayer>(
          std::make_shared<GeneratedMusicCache>(
              [folders] { return folders->applicationSupport(); }),
          [players] { return players->createPlayer(); });
    }};

}  // namespace nolvex
