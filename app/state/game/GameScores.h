#pragma once
// Keeps a finished game's score as that game's best when it beats the stored one.

#include "models/game/GameKind.h"

namespace nolvex {

class TaskRepository;

// True when the score became the stored best. Scores of 0 or less and scores that do not beat
// the best write nothing; a failed write prints its diagnostic and answers false.
bool recordGameScore(TaskRepository& repository, GameKind kind, int score);

}  // namespace nolvex
