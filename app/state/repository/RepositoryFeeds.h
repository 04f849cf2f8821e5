#pragma once
// How the repository's stream cells are fed: from one of the repository's watches, or by running
// a query again after every change to the tasks.

#include <functional>
#include <memory>

#include "core/cells/Cells.h"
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

// Hands a watched value on as it is.
inline constexpr auto keepAsIs = [](auto value) { return value; };

// The factory of a stream cell that delivers what one of the repository's watches delivers.
template <class T>
auto watching(DatabaseWatch (TaskRepository::*member)(WatchReceiver<T>)) {
  return [member](Ref& ref, Emitter<T> out) {
    feedFromWatch<T, T>(
        ref, out,
        [member](TaskRepository& repository, WatchReceiver<T> receiver) {
          return (repository.*member)(std::move(receiver));
        },
        keepAsIs);
  };
}

// Publishes ask's answer once the task list is first read and after each change (the list only
// tells that tasks changed); an error ends the stream with it, and only a new build of the cell
// asks again.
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
