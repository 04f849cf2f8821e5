#pragma once
// What the game hub and the app's shortcuts do to start and leave the games.

#include "models/game/GameKind.h"

namespace nolvex {

class Container;

// Starts the game: Bubble Pop from zero, Dodge Work where its run stood.
void playGame(Container& container, GameKind kind);
// Leaves the games by the close button: pauses a running Dodge Work run, scores a Bubble Pop
// game, then closes the hub.
void _closeGames(Container& container);
// Leaves the games by Escape: scores a Bubble Pop game and closes the hub; a Dodge Work run is
// left as it stands, not paused.
void leaveGames(Container& container);

}  // namespace nolvex
