#pragma once
// Which board the moodboard shows, and opening it on a task's board or on the global board.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class Container;

// The task whose board the moodboard shows; none is the global board (cards with no task).
extern const StateCell<std::optional<QString>> openBoardBlockProvider;

// Makes the board of `blockId` (or the global board for none) the open board and opens the
// moodboard. The view state is kept, so the last board's viewport stays.
void openBoard(Container& container, std::optional<QString> blockId = std::nullopt);

}  // namespace nolvex
