#pragma once
// The one player of the companion's looping chiptune music: renders a track once and loops it
// quietly; the latest request wins, and a failure (no file, no player) stays silent.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "models/sound/ChipTrack.h"
#include "utils/sound/RenderCache.h"
#include "utils/sound/SeededRandom.h"

namespace nolvex {

class AudioPlayer;

// The music's controls are virtual so that what drives them can be heard by a recording stand-in.
class ChiptunePlayer {
 public:
  // The track's WAV file, or none; may answer later, on the main loop.
  using WavFor = std::function<void(const ChipTrack& track, RenderCache::Done done)>;
  // An audio player, or null where none can be made.
  using MakePlayer = std::function<std::unique_ptr<AudioPlayer>()>;

  static constexpr double kStartVolume = 0.16;

  ChiptunePlayer(WavFor wavFor, MakePlayer makePlayer, SeededRandom random);
  virtual ~ChiptunePlayer();

  // Loops the track once its file is ready, unless a later play or a stop came meanwhile. A
  // given volume is clamped to 0 … 1 and kept as the player's volume.
  virtual void play(const ChipTrack& track, std::optional<double> volume = std::nullopt);
  // Plays one of the calm tracks at random, never the current one while another remains.
  virtual void playMood();
  // Clamped to 0 … 1, kept, and applied to the player when there is one.
  virtual void setVolume(double volume);
  virtual void stop();

  const std::optional<ChipTrack>& currentTrack() const { return current_; }
  double volume() const { return volume_; }

 private:
  void startLooping(const QString& path);

  WavFor wavFor_;
  MakePlayer makePlayer_;
  SeededRandom random_;
  // Made at the first play that reaches its file, then kept.
  std::unique_ptr<AudioPlayer> player_;
  std::optional<ChipTrack> current_;
  double volume_ = kStartVolume;
  quint64 generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The one chiptune player of the process, rendering into the application-support folder.
extern const Cell<std::shared_ptr<ChiptunePlayer>> chiptunePlayerProvider;

}  // namespace nolvex
