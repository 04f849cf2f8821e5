/*
 * Links a database's change signal to a rerun function, filtered first by table name and then by
 * the optional concerns test.
 */
#include "data/DatabaseWatch.h"

#include "data/AppDatabase.h"

namespace nolvex {

DatabaseWatch::DatabaseWatch(AppDatabase* db, QSet<QString> tables, Rerun rerun,
                             Concerns concerns)
    : receiver_(std::make_unique<QObject>()) {
  // With receiver_ as the context object, Qt drops this connection when it is destroyed.
  QObject::connect(db, &AppDatabase::tablesChanged, receiver_.get(),
                   [tables = std::move(tables), rerun = std::move(rerun),
                    concerns = std::move(concerns)](const CommittedChanges& changed) {
                     if (!changed.tables().intersects(tables)) return;
                     if (concerns && !concerns(changed)) return;
                     rerun(changed);
                   });
}

}  // namespace nolvex
