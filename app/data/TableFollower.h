#pragma once
// Follows the committed writes to one table for something kept from its rows, so that the keeper
// can bring it up to date from the rows written since it read them (told by the change notices,
// or still waiting for the next one) instead of reading them all again. Writes through another
// connection name no rows: they call for a whole reading.

#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "core/Result.h"

class QObject;

namespace nolvex {

class AppDatabase;
class CommittedChanges;

class TableFollower {
 public:
  TableFollower(AppDatabase& db, QString table);
  ~TableFollower();
  TableFollower(const TableFollower&) = delete;
  TableFollower& operator=(const TableFollower&) = delete;

  // What the kept rows need to stand for the table as the connection sees it now.
  struct Catchup {
    // Nothing was written since they were read.
    bool current = false;
    // The rows written or removed since; none when the rows written are not known (never read,
    // a bulk write, another connection's write): everything is to be read again.
    std::optional<QSet<qint64>> rows;
  };
  Result<Catchup> catchup();
  // The keeper has acted on the last catchup(): its rows stand for the table as then.
  void caughtUp();

 private:
  struct Stamp {
    qint64 changes = -1;  // this connection's changed rows
    qint64 others = -1;   // the file's version as other connections' commits move it on
    bool operator==(const Stamp&) const = default;
  };
  void takeNotice(const CommittedChanges& changes);
  Result<Stamp> stamp();

  AppDatabase& db_;
  QString table_;
  std::unique_ptr<QObject> listener_;
  // The stamp when the kept rows were read (none: never, or read inside a transaction that may
  // still roll back).
  std::optional<Stamp> readAt_;
  // The rows the change notices named since the reading; with the writes still waiting for a
  // notice, every row written since.
  QSet<qint64> named_;
  bool unnamed_ = false;
  // What the last catchup() saw, for caughtUp().
  std::optional<Stamp> seen_;
};

}  // namespace nolvex
