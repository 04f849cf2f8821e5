#pragma once
// The two mini-games, in the order the hub lists them; a game's best score is kept under its key.

#include <QString>

namespace nolvex {

enum class GameKind { pop, dodge };

// "Bubble Pop" or "Dodge Work".
QString gameTitleOf(GameKind kind);
// "pop" or "dodge": the key of the game's best score.
QString gameKeyOf(GameKind kind);

}  // namespace nolvex
