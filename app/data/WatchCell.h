#pragma once
// Feeding a stream cell from a watch query: emits on listen and after each write to its tables,
// and stops when the cell's build is thrown away.

#include <QStringList>
#include <functional>
#include <memory>

#include "core/cells/Ref.h"
#include "core/cells/StreamCell.h"
#include "data/AppDatabase.h"

namespace nolvex {

template <class T>
void watchIntoCell(Ref& ref, AppDatabase& db, const QStringList& tables,
                   std::function<Result<T>()> query, Emitter<T> out) {
  auto handle = std::make_shared<DatabaseWatch>(
      db.watch<T>(tables, std::move(query), [out](Result<T> result) {
        if (result.ok()) {
          out.value(std::move(result).value());
        } else {
          out.error(result.error());
        }
      }));
  ref.onDispose([handle] { handle->cancel(); });
}

}  // namespace nolvex
