#pragma once
// How the repository's stream cells are fed: from one of the repository's watches, or by running
// a query again after every change to the tasks.

#include <functional>
#include <memory>

#include "state/cells/Cells.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Starts `start` on the repository and delivers each result it watches, turned by `convert`;
// the watch stops when the cell is disposed.
template <class T, class Delivered, class Start, class Convert>
void feedFromWatch(Ref& ref, Emitter<T> out, Start start, Convert convert) {
  auto repository = ref.watch(taskRepositoryProvider);
  auto watch = std::make_shared<DatabaseWatch>(
      start(*repository, [out, convert = std::move(convert)](Result<Delivered> delivered) {
        if (delivered.ok()) {
          out.value(convert(std::move(delivered).value()));
        } else {
          out.error(delivered.error());
        }
      }));
  ref.onDispose([watch] { watch->cancel(); });
}

// The factory of a stream cell that delivers what one of the repository's watches delivers.
template <class T>
auto watching(DatabaseWatch (TaskRepository::*member)(WatchReceiver<T>)) {
  return [member](Ref& ref, Emitter<T> out) {
    feedFromWatch<T, T>(
        ref, out,
        [member](TaskRepository& repository, WatchReceiver<T> receiver) {
          return (repository.*member)(std::move(receiver));
        },
        [](T value) { return value; });
  };
}

// Runs `query` on the repository after each list of live tasks (the list only tells that tasks
// changed) and delivers its result. A failed query delivers its error and ends the stream.
template <class T, class Query>
void requeryOnTaskChange(Ref& ref, Emitter<T> out, Query query) {
  std::shared_ptr<TaskRepository> repository = ref.watch(taskRepositoryProvider);
  auto ended = std::make_shared<bool>(false);
  auto watch = std::make_shared<DatabaseWatch>(repository->watchAll(
      [out, ended, query = std::move(query),
       weak = std::weak_ptr<TaskRepository>(repository)](const Result<TaskBlocks>& changed) {
        auto live = weak.lock();
        if (*ended || !live) return;
        Result<T> result = changed.ok() ? query(*live) : Result<T>::failure(changed.error());
        if (result.ok()) {
          out.value(std::move(result).value());
          return;
        }
        *ended = true;
        out.error(result.error());
      }));
  ref.onDispose([watch] { watch->cancel(); });
}

}  // namespace nolvex
