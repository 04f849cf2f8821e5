/*
 * Loops one music track at a time on a player that is made when the first file is ready. A play
 * request records the track and volume, asks for the rendered file and starts the loop in the
 * answer, which may come much later. A generation number shared by play and stop tells a current
 * answer from an outdated one.
 */
#include "state/sound/ChiptunePlayer.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "state/sound/ChiptuneRenderCache.h"

namespace nolvex {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
double chiptuneLevel(double volume) {
  return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

}  // namespace

ChiptunePlayer::ChiptunePlayer(WavFor wavFor, MakePlayer makePlayer, SeededRandom random)
    : wavFor_(std::move(wavFor)), makePlayer_(std::move(makePlayer)), random_(std::move(random)) {}

ChiptunePlayer::~ChiptunePlayer() {
  *alive_ = false;
}

void ChiptunePlayer::play(const ChipTrack& track, std::optional<double> volume) {
  const quint64 generation = ++generation_;
  current_ = track;
  if (volume) volume_ = chiptuneLevel(*volume);
  // This object is the one owner of alive_, so the weak pointer expires with it and a late answer
  // returns before reading a member.
  std::weak_ptr<bool> alive = alive_;
  wavFor_(track, [this, alive, generation](std::optional<QString> path) {
    if (alive.expired() || generation != generation_) return;
    if (!path) {
      current_.reset();
      return;
    }
    startLooping(*path);
  });
}

void ChiptunePlayer::startLooping(const QString& path) {
  if (!player_ && makePlayer_) player_ = makePlayer_();
  // No audio here: the music stays silent.
  if (!player_) return;
  player_->setLooping(true);
  // Read now, not when the request was made, so a setVolume during the render still counts.
  player_->setVolume(volume_);
  if (!player_->setSource(AudioSource{AudioSourceKind::File, path, {}})) {
    current_.reset();
    return;
  }
  player_->play();
}

void ChiptunePlayer::playMood() {
  std::vector<ChipTrack> tracks = ChipTrack::withMood(ChipMood::calm);
  if (tracks.empty()) return;
  if (current_ && tracks.size() > 1) {
    // With three calm tracks and one of them current, the draw is among the other two. A current
    // track of another mood removes nothing.
    std::erase(tracks, *current_);
  }
  const int pick = random_.nextInt(static_cast<int>(tracks.size()));
  play(tracks[static_cast<size_t>(pick)]);
}

void ChiptunePlayer::setVolume(double volume) {
  volume_ = chiptuneLevel(volume);
  if (player_) player_->setVolume(volume_);
}

void ChiptunePlayer::stop() {
  // Makes a render still under way outdated, so its answer cannot start music after the stop.
  ++generation_;
  current_.reset();
  if (player_) player_->stop();
}

const Cell<std::shared_ptr<ChiptunePlayer>> chiptunePlayerProvider{
    "chiptunePlayerProvider", [](Ref& ref) -> std::shared_ptr<ChiptunePlayer> {
      std::shared_ptr<const AppFolders> folders = ref.read(appFoldersProvider);
      auto renders = std::make_shared<ChiptuneRenderCache>(
          [folders] { return folders->applicationSupport(); });
      std::shared_ptr<AudioPlayers> players = platformPlugin<AudioPlayers>(ref.container());
      return std::make_shared<ChiptunePlayer>(
          [renders](const ChipTrack& track, RenderCache::Done done) {
            renders->wavFor(track, std::move(done));
          },
          [players] { return players->createPlayer(); },
          SeededRandom(QRandomGenerator::system()->generate64()));
    }};

}  // namespace nolvex
