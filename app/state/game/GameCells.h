#pragma once
// The app-wide cells of the mini-games: the game being played, the one Dodge Work session, the
// Bubble Pop score and the stored best scores.

#include <optional>

#include "core/cells/Cells.h"
#include "models/companion/CompanionSettings.h"
#include "models/game/GameKind.h"
#include "state/game/GameSession.h"
#include "state/game/PopGameState.h"

namespace nolvex {

// The game being played; none while the hub lists the games or is closed.
extern const StateCell<std::optional<GameKind>> activeGameProvider;
// Made on first use with a fresh engine; lives until the app quits.
extern const NotifierCell<DodgeSession> dodgeSessionProvider;
extern const NotifierCell<PopGameState> popGameProvider;
// The best score of each game key, as the companion settings hold them.
extern const Cell<GameHighScores> gameHighScoresProvider;

// The one Dodge Work session, read without subscribing.
DodgeSession& gameSessionOf(Container& container);

}  // namespace nolvex
