#include "state/repository/BlockExistenceCells.h"

#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

// Reads whether a row exists, not the rows.
const StreamCell<bool> hasAnyBlocksProvider{"hasAnyBlocksProvider",
                                            watching(&TaskStore::watchHasLiveBlocks),
                                            CellOptions{.autoDispose = true}};

// Lives as long as the container, like the other board cells: the timeline's board mark would
// otherwise re-run the query each time its last watcher goes.
const StreamCell<QSet<QString>> blocksWithBoardsProvider{
    "blocksWithBoardsProvider", watching(&TaskStore::watchBlocksWithBoards)};

}  // namespace nolvex
