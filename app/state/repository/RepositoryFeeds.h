#pragma once
// How the repository's stream cells are fed: from one of the repository's watches, or by running
// a query again after every change to the tasks.

#include <functional>
#include <memory>

#include "core/cells/Cells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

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
template <class Store, class T>
auto watching(DatabaseWatch (Store::*member)(WatchReceiver<T>)) {
  return [member](Ref& ref, Emitter<T> out) {
    feedFromWatch<T, T>(
        ref, out,
        [member](TaskRepository& repository, WatchReceiver<T> receiver) {
          return (repository.store<Store>().*member)(std::move(receiver));
        },
        keepAsIs);
  };
}

// Publishes ask's answer at once and after each change to the tasks (only the tick of the change
// is watched, no rows); an error ends the stream with it, and only a new build of the cell asks
// again.
template <class T>
void askPerTaskChange(Ref& ref, Emitter<T> out, std::function<Result<T>(TaskRepository&)> ask) {
  auto repository = ref.watch(taskRepositoryProvider);
  auto failed = std::make_shared<bool>(false);
  auto watch = std::make_shared<DatabaseWatch>(repository->tasks().watchTaskChanges(
      [out, ask = std::move(ask), repository, failed](const Result<quint64>& tick) {
        if (*failed) return;
        Result<T> answer = tick ? ask(*repository) : Result<T>::failure(tick.error());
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
