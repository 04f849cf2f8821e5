/*
 * Keeps the queue as the notifier's state and drives one lazily made session beside it. Opening,
 * play, skip and mute go through ensurePlayer and leave playback alone when it yields null, while
 * cycleLoop, clear and the queries use only a player that already exists. Session callbacks are
 * turned into the playbackChanged and frameReady signals.
 */
#include "state/media/MediaPlayerController.h"

namespace nolvex {
namespace {

constexpr double kMediaFullVolume = 100;

LoopMode nextMediaLoopMode(LoopMode mode) {
  switch (mode) {
    case LoopMode::All:
      return LoopMode::One;
    case LoopMode::One:
      return LoopMode::None;
    case LoopMode::None:
      return LoopMode::All;
  }
  return LoopMode::All;
}

}  // namespace

MediaPlayerController::MediaPlayerController(PlayerFactory makePlayer)
    : StateNotifier({}), makePlayer_(std::move(makePlayer)) {}

MediaPlayerController::~MediaPlayerController() {
  dispose();
}

MediaSession* MediaPlayerController::ensurePlayer() {
  if (player_) return player_.get();
  std::unique_ptr<MediaSession> made = makePlayer_ ? makePlayer_() : nullptr;
  if (!made) return nullptr;
  // cycleLoop may have run before there was a player, when it could only store the mode.
  made->setLoopMode(loopMode_);
  // The player calls back on the main loop while it lives; it dies with the controller.
  made->onPlaylistPositionChanged([this](int) { emit playbackChanged(); });
  made->onBufferingChanged([this](bool) { emit playbackChanged(); });
  made->onFrame([this] { emit frameReady(); });
  player_ = std::move(made);
  return player_.get();
}

std::shared_ptr<MediaSession> MediaPlayerController::controller() {
  ensurePlayer();
  return player_;
}

int MediaPlayerController::playlistIndex() const {
  return player_ ? player_->playlistPosition() : -1;
}

bool MediaPlayerController::isBuffering() const {
  return player_ && player_->isBuffering();
}

void MediaPlayerController::openFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  QList<MediaQueueItem> queue;
  queue.reserve(paths.size());
  for (const QString& path : paths) queue.append(MediaQueueItem::forPath(path));
  // The queue is published before the player is made, so it is set even where media cannot be
  // played.
  setState(std::move(queue));
  if (MediaSession* player = ensurePlayer()) {
    player->open(paths);
    player->play();
  }
}

void MediaPlayerController::playPause() {
  MediaSession* player = ensurePlayer();
  if (!player) return;
  if (player->isPlaying()) {
    player->pause();
  } else {
    player->play();
  }
}

void MediaPlayerController::next() {
  if (MediaSession* player = ensurePlayer()) player->next();
}

void MediaPlayerController::previous() {
  if (MediaSession* player = ensurePlayer()) player->previous();
}

void MediaPlayerController::cycleLoop() {
  loopMode_ = nextMediaLoopMode(loopMode_);
  if (player_) player_->setLoopMode(loopMode_);
  // The loop mode is not part of the state, so an equal copy of the queue is set to notify
  // listeners.
  setState(QList<MediaQueueItem>(state()));
}

void MediaPlayerController::toggleMute() {
  MediaSession* player = ensurePlayer();
  if (!player) return;
  // A session volume of 0.4 is remembered as 40; the next call finds 0 and sets 40 / 100 = 0.4
  // again.
  const double volume = player->volume() * kMediaFullVolume;
  if (volume > 0) {
    lastVolume_ = volume;
    player->setVolume(0);
  } else {
    player->setVolume((lastVolume_ > 0 ? lastVolume_ : kMediaFullVolume) / kMediaFullVolume);
  }
}

void MediaPlayerController::clear() {
  setState({});
  if (player_) player_->stop();
}

void MediaPlayerController::dispose() {
  // Makes a repeated call harmless, such as the destructor's after an explicit dispose.
  if (!player_) return;
  player_->close();
  player_.reset();
}

}  // namespace nolvex
