/*
 * Gives each game its shown title and its score key; a kind other than pop gets the dodge texts.
 */
#include "models/game/GameKind.h"

namespace nolvex {

QString gameTitleOf(GameKind kind) {
  return kind == GameKind::pop ? QStringLiteral("Bubble Pop") : QStringLiteral("Dodge Work");
}

QString gameKeyOf(GameKind kind) {
  return kind == GameKind::pop ? QStringLiteral("pop") : QStringLiteral("dodge");
}

}  // namespace nolvex
