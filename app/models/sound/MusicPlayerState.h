#pragma once
// What the music library shows of its playback: the mode, the track, and the switches around it.

#include <optional>

#include "models/sound/GeneratedTrack.h"

namespace nolvex {

enum class MusicPlaybackMode {
  stopped,
  // One track on a loop.
  single,
  // Random tracks of the library one after another.
  shuffle,
};

struct MusicPlayerState {
  static constexpr double kStartVolume = 0.16;

  MusicPlaybackMode mode = MusicPlaybackMode::stopped;
  std::optional<GeneratedTrack> current;
  // A discovery is composing and starting its track.
  bool isGenerating = false;
  bool paused = false;
  double volume = kStartVolume;

  // The fields to change; the rest keep their values. `clearCurrent` drops the track whatever
  // `current` says.
  struct Changes {
    std::optional<MusicPlaybackMode> mode;
    std::optional<GeneratedTrack> current;
    bool clearCurrent = false;
    std::optional<bool> isGenerating;
    std::optional<bool> paused;
    std::optional<double> volume;
  };
  MusicPlayerState copyWith(const Changes& changes) const {
    MusicPlayerState next = *this;
    if (changes.mode) next.mode = *changes.mode;
    if (changes.current) next.current = changes.current;
    if (changes.clearCurrent) next.current.reset();
    if (changes.isGenerating) next.isGenerating = *changes.isGenerating;
    if (changes.paused) next.paused = *changes.paused;
    if (changes.volume) next.volume = *changes.volume;
    return next;
  }
  bool operator==(const MusicPlayerState&) const = default;
};

}  // namespace nolvex
