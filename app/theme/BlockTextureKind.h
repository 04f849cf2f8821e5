#pragma once
// The texture patterns a task block can wear, and the rule that picks one for a block.

#include <QString>
#include <optional>
#include <vector>

namespace nolvex {

enum class BlockTextureKind {
  stripe,
  dotGrid,
  grain,
  hatch,
  facet,
  wave,
  linen,
  rain,
  metalBrush,
  carbonWeave,
  heart,
  bow,
  sparkle,
  sakuraPetal,
  bubble,
  sprinkles,
  firefly,
};

// Every kind, in enumeration order.
const std::vector<BlockTextureKind>& allBlockTextureKinds();
QString blockTextureKindName(BlockTextureKind kind);
std::optional<BlockTextureKind> blockTextureKindFromName(const QString& name);

// The six kinds used when a pack names no list: stripe, dotGrid, grain, hatch, facet, wave.
const std::vector<BlockTextureKind>& defaultBlockTextures();

// The kind a block wears: picked from the pack's list (the default one when none or empty) by a
// hash of the block id, so the same block keeps its kind within a run.
BlockTextureKind textureForBlock(const QString& blockId,
                                 const std::optional<std::vector<BlockTextureKind>>& kinds);

}  // namespace nolvex
