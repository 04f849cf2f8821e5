#pragma once
// The handle of a watch query: while it lives, its query re-runs after writes to its tables.

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace nolvex {

class AppDatabase;
class CommittedChanges;

class DatabaseWatch {
 public:
  // Whether a change notice that names one of the watched tables can change the result.
  using Concerns = std::function<bool(const CommittedChanges&)>;
  // Runs the watched query again after a change notice, told what the notice names.
  using Rerun = std::function<void(const CommittedChanges&)>;

  DatabaseWatch() = default;
  // Calls rerun after each change notice of db that names one of the tables (and that concerns
  // the watch, when `concerns` is given).
  DatabaseWatch(AppDatabase* db, QSet<QString> tables, Rerun rerun, Concerns concerns = {});

  bool isActive() const { return receiver_ != nullptr; }
  // Stops the watch; dropping the handle does the same.
  void cancel() { receiver_.reset(); }

 private:
  std::unique_ptr<QObject> receiver_;
};

}  // namespace nolvex
