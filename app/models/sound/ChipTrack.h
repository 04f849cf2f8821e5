#pragma once
// The nine built-in chiptune tracks that the companion can play, each a MIDI file of the bundle.

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace nolvex {

enum class ChipMood { calm, bright, focus };

struct ChipTrack {
  QString id;  // also the stem of its MIDI file
  QString title;
  ChipMood mood = ChipMood::calm;

  bool operator==(const ChipTrack&) const = default;

  // Every track in its fixed order.
  static std::span<const ChipTrack> all();
  // The track with that id; none for any other id and for none.
  static std::optional<ChipTrack> byId(const std::optional<QString>& id);
  // The tracks of the mood, in table order.
  static std::vector<ChipTrack> withMood(ChipMood mood);

  // The track's MIDI file in the asset bundle: "assets/companion/music/<id>.mid".
  QString asset() const;
};

}  // namespace nolvex
