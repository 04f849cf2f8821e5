#pragma once
// The live cards of the open board and the connections of every board; both live as long as the
// container.

#include <QString>

#include "core/cells/Cells.h"
#include "core/cells/Family.h"
#include "data/BoardConnectionQueries.h"
#include "data/BoardItemQueries.h"

namespace nolvex {

// The cards of the board named by openBoardBlockProvider, lowest depth first; a new stream
// (loading) whenever another board is opened.
extern const StreamCell<BoardItems> boardItemsProvider;
// Every connection of every board; views keep those whose two cards they show.
extern const StreamCell<BoardConnections> boardConnectionsProvider;

// The cards of one task's board, lowest depth first, live; dropped when nothing watches them.
extern const Family<StreamCell<BoardItems>, QString> boardItemsForBlockProvider;
// The connections whose two cards are both on that task's board, in stored order; the cards are
// read afresh at each change of the connections.
extern const Family<StreamCell<BoardConnections>, QString> boardConnectionsForBlockProvider;

// The cards of the open board as they stand, or none while they load (also after another board
// was opened and before its cards arrived) or when they could not be read.
const BoardItems* currentBoardItems(Container& container);

}  // namespace nolvex
