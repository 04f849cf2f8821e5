#include "state/repository/BlockExistenceCells.h"

#include <memory>

#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// Feeds a cell from every list of live tasks, turned into the cell's value.
template <class T>
void fromAllBlocks(Ref& ref, Emitter<T> out, std::function<T(const TaskBlocks&)> convert) {
  auto repository = ref.watch(taskRepositoryProvider);
  auto watch = std::make_shared<DatabaseWatch>(
      repository->watchAll([out, convert = std::move(convert)](Result<TaskBlocks> blocks) {
        if (blocks.ok()) {
          out.value(convert(blocks.value()));
        } else {
          out.error(blocks.error());
        }
      }));
  ref.onDispose([watch] { watch->cancel(); });
}

}  // namespace

const StreamCell<TaskBlocks> allBlocksProvider{
    "allBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out) {
      fromAllBlocks<TaskBlocks>(ref, out, [](const TaskBlocks& blocks) { return blocks; });
    },
    CellOptions{.autoDispose = true}};

const StreamCell<QSet<QString>> existingBlockIdsProvider{
    "existingBlockIdsProvider",
    [](Ref& ref, Emitter<QSet<QString>> out) {
      fromAllBlocks<QSet<QString>>(ref, out, [](const TaskBlocks& blocks) {
        QSet<QString> ids;
        for (const TaskBlock& block : blocks) ids.insert(block.id);
        return ids;
      });
    },
    CellOptions{.autoDispose = true}};

const StreamCell<bool> hasAnyBlocksProvider{
    "hasAnyBlocksProvider",
    [](Ref& ref, Emitter<bool> out) {
      fromAllBlocks<bool>(ref, out, [](const TaskBlocks& blocks) { return !blocks.empty(); });
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
