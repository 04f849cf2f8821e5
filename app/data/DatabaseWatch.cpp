#include "data/DatabaseWatch.h"

#include "data/AppDatabase.h"

namespace nolvex {

DatabaseWatch::DatabaseWatch(AppDatabase* db, QSet<QString> tables, std::function<void()> rerun)
    : receiver_(std::make_unique<QObject>()) {
  QObject::connect(db, &AppDatabase::tablesChanged, receiver_.get(),
                   [tables = std::move(tables), rerun = std::move(rerun)](
                       const QSet<QString>& changed) {
                     if (changed.intersects(tables)) rerun();
                   });
}

}  // namespace nolvex
