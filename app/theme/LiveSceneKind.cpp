/*
 * Maps each scene kind to its stored name and its particle label through one table, and maps names
 * back to kinds. The enum's numeric value is the table index in both directions, so the two must
 * change together.
 */
#include "theme/LiveSceneKind.h"

#include <array>

namespace nolvex {
namespace {

struct SceneEntry {
  const char* name;
  const char* particleLabel;
};

// Entries must stand in the order of LiveSceneKind. Swapping two would give both kinds the wrong
// name and label, and an array left short would end in null names.
constexpr std::array<SceneEntry, kLiveSceneKindCount> kScenes{{
    {"starship", "Starlight"},         {"mechaRain", "Neon rain"},
    {"shonenEmbers", "Embers"},        {"pixelQuest", "Lanterns"},
    {"sakuraWind", "Sakura petals"},   {"magicalPrism", "Crystal dust"},
    {"cloudKingdom", "Summer breeze"}, {"oceanLagoon", "Pearl bubbles"},
    {"noirRain", "Midnight rain"},     {"gothamSignal", "Skyline rain"},
    {"pastelDream", "Pastel hearts"},  {"cozyAsmr", "Warm dust"},
    {"forestMist", "Fireflies"},       {"nightOwl", "Moon mist"},
    {"candyPop", "Candy sparkles"},    {"goldenSummer", "Golden pollen"},
    {"springMeadow", "Dandelions"},    {"autumnMaple", "Maple leaves"},
    {"winterSnow", "Snowflakes"},      {"stormyStudy", "Storm rain"},
    {"cafeLofi", "Café steam"},        {"bunnyMeadow", "Bunny meadow"},
    {"koiPond", "Koi pond"},
}};

// There is no range check: kind must be one of the declared values, not a number cast from
// elsewhere.
const SceneEntry& entryOf(LiveSceneKind kind) {
  return kScenes[static_cast<std::size_t>(kind)];
}

}  // namespace

QString liveSceneKindName(LiveSceneKind kind) {
  return QString::fromLatin1(entryOf(kind).name);
}

std::optional<LiveSceneKind> liveSceneKindFromName(const std::optional<QString>& name) {
  if (!name) return std::nullopt;
  for (std::size_t i = 0; i < kScenes.size(); ++i) {
    // The comparison is case-sensitive, so "koiPond" is found and "KoiPond" is not. The position
    // of the match becomes the kind.
    if (*name == QLatin1String(kScenes[i].name)) return static_cast<LiveSceneKind>(i);
  }
  return std::nullopt;
}

QString liveSceneParticleLabel(LiveSceneKind kind) {
  // Read as UTF-8 because labels may hold accents, as "Café steam" does; the names above are plain
  // ASCII.
  return QString::fromUtf8(entryOf(kind).particleLabel);
}

}  // namespace nolvex
