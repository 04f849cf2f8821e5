#pragma once
// Which board the moodboard shows, and opening and closing it.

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

// Closes the moodboard, returns to the global board and forgets the selection, editing, connect
// mode and view size, keeping only the viewport; resets even when nothing was open.
void closeBoard(Container& container);

}  // namespace nolvex
