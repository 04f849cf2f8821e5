/*
 * Moves between the hub and a game by setting shared cells, with both ways out ending in
 * leaveGames.
 */
#include "state/game/GameHubActions.h"

#include "core/cells/Container.h"
#include "state/game/GameCells.h"
#include "state/shell/HomeSurfaceCells.h"

namespace nolvex {

void playGame(Container& container, GameKind kind) {
  if (kind == GameKind::pop) container.read(popGameProvider).reset();
  container.set(activeGameProvider, std::optional<GameKind>(kind));
}

void _closeGames(Container& container) {
  gameSessionOf(container).pauseIfRunning();
  leaveGames(container);
}

void leaveGames(Container& container) {
  // Must come before the active game is cleared, because that cell tells whether there is a Bubble
  // Pop score to hand over.
  if (container.read(activeGameProvider) == GameKind::pop) container.read(popGameProvider).finish();
  container.set(activeGameProvider, std::optional<GameKind>());
  container.set(gameHubOpenProvider, false);
}

}  // namespace nolvex
