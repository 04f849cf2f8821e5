#include "state/board/OpenBoard.h"

#include "core/cells/Container.h"
#include "state/shell/HomeSurfaceCells.h"

namespace nolvex {

const StateCell<std::optional<QString>> openBoardBlockProvider{
    "openBoardBlockProvider", [](Ref&) { return std::optional<QString>(); }};

void openBoard(Container& container, std::optional<QString> blockId) {
  container.set(openBoardBlockProvider, std::move(blockId));
  container.set(moodboardOpenProvider, true);
}

}  // namespace nolvex
