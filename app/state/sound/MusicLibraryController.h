#pragma once
// The music library's playback rules: discovering (composing, storing and playing a new track),
// replaying one track on a loop, shuffling, pausing, stopping, the volume and removal.

#include <QList>
#include <functional>
#include <memory>

#include "core/Result.h"
#include "core/cells/Cells.h"
#include "models/sound/GeneratedTrack.h"
#include "models/sound/MusicPlayerState.h"
#include "utils/sound/SeededRandom.h"

namespace nolvex {

class GeneratedMusicPlayer;
class TaskRepository;

class MusicLibraryController final : public StateNotifier<MusicPlayerState> {
 public:
  using Answer = std::function<void(Result<GeneratedTrack>)>;

  // Installs itself as the player's completion callback. `random` draws the seeds, lengths,
  // names and shuffle picks.
  MusicLibraryController(std::shared_ptr<TaskRepository> repository,
                         std::shared_ptr<GeneratedMusicPlayer> player, SeededRandom random);
  ~MusicLibraryController() override;

  // Composes a new track, stores it and plays it on a loop; generating while it composes and
  // starts. A failure to store reaches `answer` with the generating flag already cleared.
  void discover(Answer answer = {});
  // The track on a loop, counted as played.
  void playTrack(const GeneratedTrack& track);
  // Random tracks one after another, never the one just heard while another exists; an empty
  // library gets a newly composed track first.
  void startShuffle();
  // Only with a track: pauses or resumes it.
  void togglePause();
  // Stops playing and returns to the initial state (volume included).
  void stop();
  // Clamped to 0 … 1.
  void setVolume(double volume);
  // Stops the track when it plays, deletes its rendered files and its entry.
  Status remove(const GeneratedTrack& track);

  // The stored library, read now.
  QList<GeneratedTrack> library() const;

 private:
  Result<GeneratedTrack> composeAndSave();
  void playNextShuffleTrack();
  void onTrackComplete();
  void countPlay(const QString& id);
  // Plays through the player; a start that fails while still the latest request leaves the
  // library stopped, so it never shows a track playing in silence.
  void playOnPlayer(const GeneratedTrack& track, bool loop, std::function<void()> then = {});

  std::shared_ptr<TaskRepository> repository_;
  std::shared_ptr<GeneratedMusicPlayer> player_;
  SeededRandom random_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The library decoded from the app-wide row as each change brings it; empty while no row exists.
extern const Cell<QList<GeneratedTrack>> musicLibraryProvider;
// The one controller, on the one music player.
extern const NotifierCell<MusicLibraryController> musicLibraryControllerProvider;

}  // namespace nolvex
