/*
 * Holds the built-in tracks in one constant table and answers lookups from it by id or by mood.
 * Lookups scan the table from the top, so its order is the order of the results.
 */
#include "models/sound/ChipTrack.h"

#include <array>

namespace nolvex {
namespace {

const std::array<ChipTrack, 9>& chipTrackTable() {
  // Built on the first call and kept until the program ends, which is why the span from all()
  // stays valid; byId and withMood return copies instead.
  static const std::array<ChipTrack, 9> tracks{{
      {QStringLiteral("holy_sanctuary"), QStringLiteral("Holy Sanctuary"), ChipMood::calm},
      {QStringLiteral("east_town"), QStringLiteral("East Town"), ChipMood::bright},
      {QStringLiteral("ancient_library"), QStringLiteral("Ancient Library"), ChipMood::focus},
      {QStringLiteral("hidden_cavern"), QStringLiteral("Hidden Cavern"), ChipMood::calm},
      {QStringLiteral("old_magician"), QStringLiteral("The Old Magician"), ChipMood::calm},
      {QStringLiteral("malicious_scheme"), QStringLiteral("Malicious Scheme"), ChipMood::focus},
      {QStringLiteral("peaceful_village"), QStringLiteral("Peaceful Village"), ChipMood::bright},
      {QStringLiteral("forest_town"), QStringLiteral("Forest Town"), ChipMood::bright},
      {QStringLiteral("dark_factory"), QStringLiteral("Dark Factory"), ChipMood::focus},
  }};
  return tracks;
}

}  // namespace

std::span<const ChipTrack> ChipTrack::all() {
  return chipTrackTable();
}

std::optional<ChipTrack> ChipTrack::byId(const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  for (const ChipTrack& track : chipTrackTable()) {
    if (track.id == *id) return track;
  }
  return std::nullopt;
}

std::vector<ChipTrack> ChipTrack::withMood(ChipMood mood) {
  std::vector<ChipTrack> tracks;
  for (const ChipTrack& track : chipTrackTable()) {
    if (track.mood == mood) tracks.push_back(track);
  }
  return tracks;
}

QString ChipTrack::asset() const {
  // The id goes into the path unchanged: "east_town" gives "assets/companion/music/east_town.mid".
  // Renaming an id therefore means renaming its file.
  return QStringLiteral("assets/companion/music/") + id + QStringLiteral(".mid");
}

}  // namespace nolvex
