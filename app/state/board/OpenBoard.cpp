#include "state/board/OpenBoard.h"

#include "core/cells/Container.h"
#include "state/board/MoodboardController.h"
#include "state/shell/HomeSurfaceCells.h"

namespace nolvex {

const StateCell<std::optional<QString>> openBoardBlockProvider{
    "openBoardBlockProvider", [](Ref&) { return std::optional<QString>(); }};

void openBoard(Container& container, std::optional<QString> blockId) {
  container.set(openBoardBlockProvider, std::move(blockId));
  container.set(moodboardOpenProvider, true);
}

void closeBoard(Container& container) {
  // The state cells publish only real changes, so setting an unchanged value notifies no one.
  container.set(moodboardOpenProvider, false);
  container.set(openBoardBlockProvider, std::optional<QString>());
  container.read(moodboardControllerProvider).reset();
}

}  // namespace nolvex
