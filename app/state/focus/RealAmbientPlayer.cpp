/*
 * Loops a file through the player's own loop mode or, for an MP3, through two players that take
 * turns. play() starts player A and a poll; near the end of the file tick() calls
 * beginCrossfade(), which starts the other player, makes it the front one and arms a second timer
 * whose steps trade the volumes. Both timers idle while paused_ is set, and stop() drops them
 * before the players fall silent.
 */
#include "state/focus/RealAmbientPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/AudioPlayers.h"
#include "state/focus/AmbientLoopClock.h"

namespace nolvex {

RealAmbientPlayer::RealAmbientPlayer(std::unique_ptr<AudioPlayer> a,
                                     std::unique_ptr<AudioPlayer> b,
                                     std::shared_ptr<AmbientLoopClock> clock)
    : clock_(std::move(clock)) {
  // The players are kept only as a pair, so testing playerA_ alone is enough elsewhere.
  if (a && b) {
    playerA_ = std::move(a);
    playerB_ = std::move(b);
    // Which player has its file loaded and sounding: a length still unknown then is unknown
    // for good, not only not read yet.
    for (int i = 0; i < 2; ++i) {
      AudioPlayer* player = i == 0 ? playerA_.get() : playerB_.get();
      player->onStateChanged([this, i, player](PlayerState state) {
        sounding_[i] = state == PlayerState::Playing || state == PlayerState::Paused ? player
                                                                                    : nullptr;
      });
    }
  }
}

RealAmbientPlayer::~RealAmbientPlayer() = default;

bool RealAmbientPlayer::isWav(const QString& path) {
  return !path.endsWith(QStringLiteral(".mp3"));
}

AudioPlayer* RealAmbientPlayer::back() const {
  return front_ == playerA_.get() ? playerB_.get() : playerA_.get();
}

void RealAmbientPlayer::setLoop(AudioPlayer& player, bool loop) {
  player.setLooping(loop);
}

bool RealAmbientPlayer::frontPlays() const {
  return front_ && (sounding_[0] == front_ || sounding_[1] == front_);
}

std::optional<qint64> RealAmbientPlayer::frontDuration() const {
  const qint64 known = front_ ? front_->durationMs() : 0;
  if (known <= 0) return std::nullopt;
  return known;
}

void RealAmbientPlayer::play(const QString& path, double volume) {
  stop();
  if (!playerA_) return;
  volume_ = volume;
  paused_ = false;
  source_ = path;
  fadeLoop_ = !isWav(path);
  front_ = playerA_.get();
  setLoop(*front_, !fadeLoop_);
  front_->setVolume(volume_);
  // A file that cannot be played leaves the sound silent.
  if (!front_->setSource(AudioSource{AudioSourceKind::File, source_, {}})) return;
  front_->play();
  if (!fadeLoop_) return;
  durationMs_ = frontDuration();
  lengthWaitPolls_ = 0;
  poll_ = clock_->every(kPoll, [this] { tick(); });
}

void RealAmbientPlayer::tick() {
  if (paused_ || fading_ || !front_) return;
  // The length is asked for again on each poll until it is known. While the front player is not
  // sounding, the first 19 polls without a length return below; the 20th gives up and falls
  // through to the player's own loop.
  if (!durationMs_) durationMs_ = frontDuration();
  // A file still loading has not told its length yet: wait for it a while.
  if (!durationMs_ && !frontPlays() && ++lengthWaitPolls_ < kLengthWaitPolls) return;
  // The file must be longer than two fades, 6400 ms, so that one fade is over before the next is
  // due. A file of 60000 ms starts its crossfade at 56800 ms.
  if (durationMs_ && *durationMs_ > 2 * kCrossfade.count()) {
    const qint64 position = front_->positionMs();
    if (position >= *durationMs_ - kCrossfade.count()) beginCrossfade();
    return;
  }
  // Too short to crossfade, or of a length nobody can tell: the player loops it by itself.
  poll_.reset();
  setLoop(*front_, true);
}

void RealAmbientPlayer::beginCrossfade() {
  fading_ = true;
  AudioPlayer* incoming = back();
  setLoop(*incoming, false);
  incoming->setVolume(0);
  incoming->setSource(AudioSource{AudioSourceKind::File, source_, {}});
  incoming->play();
  // The front changes at the start of the fade: from here back() is the outgoing player, and later
  // polls read the position of the incoming one. The length stays valid, as both play the same
  // file.
  front_ = incoming;
  fadeStepCount_ = 0;
  fadeTimer_.reset();
  fadeTimer_ = clock_->every(kFadeStep, [this] { fadeStep(); });
}

void RealAmbientPlayer::fadeStep() {
  if (paused_ || !fading_) return;
  ++fadeStepCount_;
  const double progress = std::clamp(static_cast<double>(fadeStepCount_) / kFadeSteps, 0.0, 1.0);
  // Sine and cosine keep the summed power level: at step 16 of 32 both players are at about 0.707
  // of volume_, and at step 32 the incoming one is at full volume and the outgoing one at zero.
  const double angle = progress * std::numbers::pi / 2;
  AudioPlayer* outgoing = back();
  front_->setVolume(volume_ * std::sin(angle));
  outgoing->setVolume(volume_ * std::cos(angle));
  if (fadeStepCount_ >= kFadeSteps) {
    fading_ = false;
    outgoing->stop();
    // Dropped last: the timer running this step goes with it.
    fadeTimer_.reset();
  }
}

void RealAmbientPlayer::stop() {
  poll_.reset();
  fadeTimer_.reset();
  fading_ = false;
  durationMs_.reset();
  if (!playerA_) return;
  playerA_->stop();
  playerB_->stop();
}

void RealAmbientPlayer::pause() {
  paused_ = true;
  if (!playerA_) return;
  playerA_->pause();
  playerB_->pause();
}

void RealAmbientPlayer::resume() {
  paused_ = false;
  if (!front_) return;
  front_->resume();
  // Outside a crossfade the back player has no part in the sound, so it is resumed only while one
  // is under way.
  if (fading_) back()->resume();
}

void RealAmbientPlayer::setVolume(double volume) {
  volume_ = volume;
  if (front_ && !fading_) front_->setVolume(volume_);
}

}  // namespace nolvex
