#pragma once
// Feeds a stream cell by running one repository question again after every write to the tasks.

#include <functional>
#include <memory>

#include "state/cells/Cells.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Publishes ask's answer once the task list is first read and after each change; an error ends
// the stream with it, and only a new build of the cell asks again.
template <class T>
void askPerTaskChange(Ref& ref, Emitter<T> out, std::function<Result<T>(TaskRepository&)> ask) {
  auto repository = ref.watch(taskRepositoryProvider);
  auto failed = std::make_shared<bool>(false);
  auto watch = std::make_shared<DatabaseWatch>(repository->watchAll(
      [out, ask = std::move(ask), repository, failed](const Result<TaskBlocks>& blocks) {
        if (*failed) return;
        Result<T> answer = blocks ? ask(*repository) : Result<T>::failure(blocks.error());
        if (answer) {
          out.value(std::move(answer.value()));
          return;
        }
        *failed = true;
        out.error(answer.error());
      }));
  ref.onDispose([watch] { watch->cancel(); });
}

}  // namespace nolvex
