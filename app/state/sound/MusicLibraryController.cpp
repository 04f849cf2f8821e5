/*
 * Runs the music library: composes and stores new tracks, plays one on a loop or shuffles through
 * them, and publishes the playback state to the views. Requests set the state first, count the
 * play and then go through playOnPlayer, which corrects the state if playback fails. Shuffle keeps
 * itself going: tracks are played once, and the player's completion callback picks the next. The
 * saved list lives in the settings store, while the sound and the rendered files belong to the
 * player.
 */
#include "state/sound/MusicLibraryController.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/Ids.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/sound/GeneratedMusicPlayer.h"
#include "utils/sound/TrackComposer.h"

namespace nolvex {
namespace {

// The wished length is 60 seconds plus a random share of 120; a draw of 0.5 asks for 120 seconds.
constexpr double kShortestWishedTrackSeconds = 60.0;
constexpr double kWishedTrackSecondsRange = 120.0;
// Seeds are drawn below 2³¹: the top 31 bits of a draw.
constexpr int kTrackSeedShift = 33;

}  // namespace

MusicLibraryController::MusicLibraryController(std::shared_ptr<TaskRepository> repository,
                                               std::shared_ptr<GeneratedMusicPlayer> player,
                                               SeededRandom random)
    : StateNotifier(MusicPlayerState{}),
      repository_(std::move(repository)),
      player_(std::move(player)),
      random_(std::move(random)) {
  player_->setOnComplete([this] { onTrackComplete(); });
}

MusicLibraryController::~MusicLibraryController() {
  *alive_ = false;
  // The player is shared and may outlive this controller, so the callback that holds `this` is
  // taken off.
  player_->setOnComplete({});
}

// A failed read is logged and answered with an empty list; shuffle then composes a track, and
// composeAndSave finds no names taken.
QList<GeneratedTrack> MusicLibraryController::library() const {
  auto row = repository_->settings().appStats();
  if (!row) {
    printDiagnostic(QStringLiteral("could not read the music library"), row.error());
    return {};
  }
  return decodeGeneratedTracks(row.value() ? row.value()->generatedTracksJson : std::nullopt);
}

Result<GeneratedTrack> MusicLibraryController::composeAndSave() {
  QSet<QString> taken;
  for (const GeneratedTrack& track : library()) taken.insert(track.name);
  // The draws from random_ run seed, length, name. With a fixed generator, another order would
  // give different tracks.
  const auto seed = static_cast<qint64>(random_.nextBits() >> kTrackSeedShift);
  const double wished = kShortestWishedTrackSeconds + kWishedTrackSecondsRange * random_.nextDouble();
  const ComposedTrack composed = composeTrack(seed, wished);
  GeneratedTrack track;
  track.id = newId();
  track.name = pickTrackName(taken, random_);
  track.seed = seed;
  track.bpm = composed.bpm;
  track.major = composed.major;
  // The composed length is kept, not the wished one, because the render composes the song again
  // from this seed and length.
  track.seconds = composed.seconds;
  track.createdAt = repository_->clock().now();
  if (Status added = repository_->settings().addGeneratedTrack(track); !added) {
    return Result<GeneratedTrack>::failure(added.error());
  }
  return Result<GeneratedTrack>::success(std::move(track));
}

void MusicLibraryController::discover(Answer answer) {
  // Raised before composing and lowered when the player answers, so it also covers the render of
  // the file.
  setState(state().copyWith({.isGenerating = true}));
  Result<GeneratedTrack> made = composeAndSave();
  if (!made) {
    setState(state().copyWith({.isGenerating = false}));
    if (answer) answer(std::move(made));
    return;
  }
  const GeneratedTrack track = *made;
  setState(state().copyWith(
      {.mode = MusicPlaybackMode::single, .current = track, .paused = false}));
  countPlay(track.id);
  std::weak_ptr<bool> alive = alive_;
  // The continuation runs whether playing started, failed or was superseded, so the generating
  // mark is lowered in all three cases. The answer is a success even if playback failed, since the
  // track is already saved.
  playOnPlayer(track, true, [this, alive, track, answer] {
    if (alive.expired()) return;
    setState(state().copyWith({.isGenerating = false}));
    if (answer) answer(Result<GeneratedTrack>::success(track));
  });
}

void MusicLibraryController::playTrack(const GeneratedTrack& track) {
  setState(state().copyWith(
      {.mode = MusicPlaybackMode::single, .current = track, .paused = false}));
  countPlay(track.id);
  playOnPlayer(track, true);
}

void MusicLibraryController::startShuffle() {
  setState(state().copyWith({.mode = MusicPlaybackMode::shuffle, .paused = false}));
  playNextShuffleTrack();
}

// Picks a random track other than the current one, or composes the first track when the library is
// empty. It is called at the start of a shuffle and again at each completion while the mode is
// shuffle.
void MusicLibraryController::playNextShuffleTrack() {
  const QList<GeneratedTrack> tracks = library();
  std::optional<GeneratedTrack> next;
  if (tracks.isEmpty()) {
    Result<GeneratedTrack> made = composeAndSave();
    if (!made) {
      printDiagnostic(QStringLiteral("could not compose a track"), made.error());
      // Without a track there is nothing whose completion could continue the shuffle, so the mode
      // falls back to stopped.
      setState(state().copyWith({.mode = MusicPlaybackMode::stopped, .clearCurrent = true}));
      return;
    }
    next = *made;
  } else {
    const std::optional<QString> currentId =
        state().current ? std::optional<QString>(state().current->id) : std::nullopt;
    QList<GeneratedTrack> candidates;
    for (const GeneratedTrack& track : tracks) {
      // With A, B, C and B current, the candidates are A and C. Without a current track the empty
      // id differs from each real one, and all three stay.
      if (track.id != currentId) candidates.append(track);
    }
    // A library holding just the current track repeats it.
    if (candidates.isEmpty()) candidates = tracks;
    next = candidates[random_.nextInt(static_cast<int>(candidates.size()))];
  }
  setState(state().copyWith({.current = *next}));
  countPlay(next->id);
  // Played without a loop, because the track has to reach its end for the next one to be picked.
  playOnPlayer(*next, false);
}

void MusicLibraryController::onTrackComplete() {
  if (state().mode == MusicPlaybackMode::shuffle) {
    playNextShuffleTrack();
    return;
  }
  setState(state().copyWith(
      {.mode = MusicPlaybackMode::stopped, .clearCurrent = true, .paused = false}));
}

void MusicLibraryController::togglePause() {
  if (!state().current) return;
  if (state().paused) {
    player_->resume();
  } else {
    player_->pause();
  }
  setState(state().copyWith({.paused = !state().paused}));
}

void MusicLibraryController::stop() {
  player_->stop();
  setState(MusicPlayerState{});
}

void MusicLibraryController::setVolume(double volume) {
  const double level = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
  setState(state().copyWith({.volume = level}));
  player_->setVolume(level);
}

Status MusicLibraryController::remove(const GeneratedTrack& track) {
  // Playback ends before the files are deleted, so the player is not left on a file that is being
  // removed. Removing another track does not disturb the music.
  if (state().current && state().current->id == track.id) stop();
  player_->deleteCache(track.id);
  return repository_->settings().removeGeneratedTrack(track.id);
}

void MusicLibraryController::countPlay(const QString& id) {
  // The count is kept in the background: its failure is noted, never shown.
  if (Status counted = repository_->settings().markGeneratedTrackPlayed(id); !counted) {
    printDiagnostic(QStringLiteral("could not count a play of a track"), counted.error());
  }
}

void MusicLibraryController::playOnPlayer(const GeneratedTrack& track, bool loop,
                                          std::function<void()> then) {
  // The render may answer after this controller is gone; the expired pointer then ends the
  // callback before it touches the state.
  std::weak_ptr<bool> alive = alive_;
  player_->play(track, loop, state().volume,
                [this, alive, then = std::move(then)](MusicStart outcome) {
                  if (alive.expired()) return;
                  // Superseded leaves the state alone, since it now belongs to the later play or
                  // stop; resetting it here would wipe the newer track.
                  if (outcome == MusicStart::failed) {
                    setState(state().copyWith({.mode = MusicPlaybackMode::stopped,
                                               .clearCurrent = true,
                                               .paused = false}));
                  }
                  // Runs after the correction above, so the continuation sees the final playback
                  // state.
                  if (then) then();
                });
}

const Cell<QList<GeneratedTrack>> musicLibraryProvider{
    "musicLibraryProvider", [](Ref& ref) {
      // Watched, not just read, so the list is decoded anew when the stats row changes. While
      // there is no value or no row, the library shows as empty.
      const auto& row = ref.watch(appStatsProvider);
      if (!row.hasValue() || !row.value()) return QList<GeneratedTrack>{};
      return decodeGeneratedTracks(row.value()->generatedTracksJson);
    }};

const NotifierCell<MusicLibraryController> musicLibraryControllerProvider{
    "musicLibraryControllerProvider", [](Ref& ref) {
      return std::make_unique<MusicLibraryController>(
          ref.read(taskRepositoryProvider), ref.read(generatedMusicPlayerProvider),
          SeededRandom(QRandomGenerator::system()->generate64()));
    }};

}  // namespace nolvex
