#pragma once
// The one player of the music library's tracks: renders a track when needed and plays it once or
// on a loop; the latest request wins, and it says whether playing started.

#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "models/sound/GeneratedTrack.h"

namespace nolvex {

class AudioPlayer;
class GeneratedMusicCache;

// How a request to play ended.
enum class MusicStart {
  started,
  // No file could be rendered or the player refused it: nothing plays.
  failed,
  // A later play or a stop came while the file was prepared.
  superseded,
};

class GeneratedMusicPlayer {
 public:
  // An audio player, or null where none can be made.
  using MakePlayer = std::function<std::unique_ptr<AudioPlayer>()>;
  using Started = std::function<void(MusicStart)>;

  static constexpr double kStartVolume = 0.16;

  GeneratedMusicPlayer(std::shared_ptr<GeneratedMusicCache> cache, MakePlayer makePlayer);
  ~GeneratedMusicPlayer();
  GeneratedMusicPlayer(const GeneratedMusicPlayer&) = delete;
  GeneratedMusicPlayer& operator=(const GeneratedMusicPlayer&) = delete;

  // Plays the track once its file is ready, looping or once, at the volume (clamped to 0 … 1),
  // unless a later play or a stop came meanwhile; `started` hears how it ended.
  void play(const GeneratedTrack& track, bool loop, double volume, Started started = {});
  // Forgets the track and stops the player.
  void stop();
  // Act only while there is a track.
  void pause();
  void resume();
  // Clamped to 0 … 1, kept, and applied to the player when there is one.
  void setVolume(double volume);
  // Deletes the track's rendered files.
  void deleteCache(const QString& id);
  // Called when a track played once reaches its end.
  void setOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

  const std::optional<GeneratedTrack>& currentTrack() const { return current_; }
  double volume() const { return volume_; }

 private:
  MusicStart start(const QString& path, bool loop);
  void makePlayerOnce();

  std::shared_ptr<GeneratedMusicCache> cache_;
  MakePlayer makePlayer_;
  std::unique_ptr<AudioPlayer> player_;
  std::optional<GeneratedTrack> current_;
  double volume_ = kStartVolume;
  quint64 generation_ = 0;
  std::function<void()> onComplete_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The one player of the process, rendering into the application-support folder.
extern const Cell<std::shared_ptr<GeneratedMusicPlayer>> generatedMusicPlayerProvider;

}  // namespace nolvex
