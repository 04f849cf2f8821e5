/*
 * Converts texture kinds to names and back through one array indexed by the enumerator's value,
 * and picks a block's kind by hashing its id.
 */
#include "theme/BlockTextureKind.h"

#include <QHash>
#include <array>

namespace nolvex {
namespace {

// Must follow the order of BlockTextureKind entry by entry, since both conversions use the
// position; a new kind needs its name in the same place and a larger array size.
constexpr std::array<const char*, 17> kTextureNames{
    "stripe",  "dotGrid",     "grain",      "hatch",       "facet",  "wave",
    "linen",   "rain",        "metalBrush", "carbonWeave", "heart",  "bow",
    "sparkle", "sakuraPetal", "bubble",     "sprinkles",   "firefly"};

}  // namespace

const std::vector<BlockTextureKind>& allBlockTextureKinds() {
  static const std::vector<BlockTextureKind> kinds = [] {
    std::vector<BlockTextureKind> all;
    for (std::size_t i = 0; i < kTextureNames.size(); ++i)
      all.push_back(static_cast<BlockTextureKind>(i));
    return all;
  }();
  return kinds;
}

// The index is not checked, so the kind must be a declared enumerator.
QString blockTextureKindName(BlockTextureKind kind) {
  return QString::fromLatin1(kTextureNames[static_cast<std::size_t>(kind)]);
}

// The match is exact and case-sensitive.
std::optional<BlockTextureKind> blockTextureKindFromName(const QString& name) {
  for (std::size_t i = 0; i < kTextureNames.size(); ++i) {
    if (name == QLatin1String(kTextureNames[i])) return static_cast<BlockTextureKind>(i);
  }
  return std::nullopt;
}

const std::vector<BlockTextureKind>& defaultBlockTextures() {
  static const std::vector<BlockTextureKind> kinds{
      BlockTextureKind::stripe, BlockTextureKind::dotGrid, BlockTextureKind::grain,
      BlockTextureKind::hatch,  BlockTextureKind::facet,   BlockTextureKind::wave};
  return kinds;
}

BlockTextureKind textureForBlock(const QString& blockId,
                                 const std::optional<std::vector<BlockTextureKind>>& kinds) {
  // Replacing an empty list here also keeps the modulo below from dividing by zero.
  const auto& list = kinds && !kinds->empty() ? *kinds : defaultBlockTextures();
  // A fixed seed keeps the choice stable regardless of the per-process hash seed.
  const std::size_t hash = qHashMulti(0, blockId, QStringLiteral("texture"));
  // With the six defaults a hash of 20 gives index 2, grain. Reordering or resizing a list
  // therefore changes what existing blocks wear.
  return list[hash % list.size()];
}

}  // namespace nolvex
