/*
 * Looks up line pools by id and joins the tiers or sets that a tone may draw from, without
 * removing repeats.
 */
#include "models/companion/BunnyLineBook.h"

namespace nolvex {

// The first pool with the id wins. The pointer refers into pools, so it holds only while that
// vector lives and is not changed; null means no such id.
const BunnyLinePool* BunnyLineBook::pool(const QString& id) const {
  for (const BunnyLinePool& candidate : pools) {
    if (candidate.id == id) return &candidate;
  }
  return nullptr;
}

// Repeated lines stay in the joined list, in tier order.
QStringList bunnyTiersFor(const BunnyTiers& tiers, CompanionEdge edge) {
  switch (edge) {
    case CompanionEdge::gentle:
      return tiers[0];
    case CompanionEdge::spicy:
      return tiers[0] + tiers[1];
    case CompanionEdge::unfiltered:
      return tiers[0] + tiers[1] + tiers[2];
    case CompanionEdge::unhinged:
      // Leaves out the gentle tier, so a pool with only gentle lines gives an empty list here.
      return tiers[1] + tiers[2] + tiers[3];
  }
  // Reached only for a value outside the enum, which is treated as gentle.
  return tiers[0];
}

// Unlike the tiers, the sets slide rather than pile up: from unfiltered on, the first set is no
// longer used.
QStringList bunnySetsFor(const std::array<QStringList, 3>& sets, CompanionEdge edge) {
  switch (edge) {
    case CompanionEdge::gentle:
      return sets[0];
    case CompanionEdge::spicy:
      return sets[0] + sets[1];
    case CompanionEdge::unfiltered:
      return sets[1] + sets[2];
    case CompanionEdge::unhinged:
      return sets[2];
  }
  return sets[0];
}

}  // namespace nolvex
