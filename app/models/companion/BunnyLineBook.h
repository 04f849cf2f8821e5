#pragma once
// The bunny's built-in lines: pools in four tiers of tone, openers, closers, kaomoji, emoji
// codes and the story book, with the rule of which tiers and sets each tone draws from.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "models/companion/CompanionSettings.h"

namespace nolvex {

// Lines by tier: gentle, spicy, unfiltered, unhinged.
using BunnyTiers = std::array<QStringList, 4>;

struct BunnyLinePool {
  QString id;
  BunnyTiers tiers;
};

struct BunnyLineBook {
  std::vector<BunnyLinePool> pools;
  BunnyTiers openers;
  BunnyTiers closers;
  std::array<QStringList, 3> kaomoji;  // sets 1, 2 and 3
  std::array<QStringList, 3> emoji;    // sets A, B and C
  QStringList celebrationEmoji;
  std::vector<QStringList> stories;

  const BunnyLinePool* pool(const QString& id) const;
};

const BunnyLineBook& bunnyLineBook();

// The tiers an edge draws from, joined in order: gentle its own; spicy gentle and spicy;
// unfiltered the first three; unhinged all but gentle.
QStringList bunnyTiersFor(const BunnyTiers& tiers, CompanionEdge edge);

// Three sets drawn from by edge: gentle the first; spicy the first two; unfiltered the last two;
// unhinged the last.
QStringList bunnySetsFor(const std::array<QStringList, 3>& sets, CompanionEdge edge);

}  // namespace nolvex
