/*
 * Defines how each game cell gets its value: the two notifiers are built with the container so
 * that they can reach the repository when a score is due, and the rest is plain or derived state.
 */
#include "state/game/GameCells.h"

#include "state/companion/CompanionSettingsCells.h"

namespace nolvex {

const StateCell<std::optional<GameKind>> activeGameProvider{
    "activeGameProvider", [](Ref&) { return std::optional<GameKind>(); }};

const NotifierCell<DodgeSession> dodgeSessionProvider{
    "dodgeSessionProvider",
    [](Ref& ref) { return std::make_unique<DodgeSession>(ref.container()); }};

const NotifierCell<PopGameState> popGameProvider{
    "popGameProvider", [](Ref& ref) { return std::make_unique<PopGameState>(ref.container()); }};

// Watched rather than read, so a change to the settings recomputes the scores.
const Cell<GameHighScores> gameHighScoresProvider{
    "gameHighScoresProvider",
    [](Ref& ref) { return ref.watch(companionSettingsProvider).gameHighScores; }};

DodgeSession& gameSessionOf(Container& container) {
  return container.read(dodgeSessionProvider);
}

}  // namespace nolvex
