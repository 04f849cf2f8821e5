#pragma once
// The handle of a watch query: while it lives, its query re-runs after writes to its tables.

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace nolvex {

class AppDatabase;

class DatabaseWatch {
 public:
  DatabaseWatch() = default;
  // Calls rerun after each change notice of db that names one of the tables.
  DatabaseWatch(AppDatabase* db, QSet<QString> tables, std::function<void()> rerun);

  bool isActive() const { return receiver_ != nullptr; }
  // Stops the watch; dropping the handle does the same.
  void cancel() { receiver_.reset(); }

 private:
  std::unique_ptr<QObject> receiver_;
};

}  // namespace nolvex
