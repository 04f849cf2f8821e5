#include "state/repository/BlockExistenceCells.h"

#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

// Reads whether a row exists, not the rows.
const StreamCell<bool> hasAnyBlocksProvider{"hasAnyBlocksProvider",
                                            watching(&TaskStore::watchHasLiveBlocks),
                                            CellOptions{.autoDispose = true}};

const StreamCell<QSet<QString>> blocksWithBoardsProvider{
    "blocksWithBoardsProvider", watching(&TaskStore::watchBlocksWithBoards),
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
