#pragma once
// What the task search matches against, kept between searches: for each live task its searchable
// text and the little beside it that picking and ordering hits needs, brought up to date from
// the rows each change notice names instead of being read again whole.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/TaskQueries.h"

class QObject;

namespace nolvex {

class AppDatabase;
class CommittedChanges;

class TaskSearchCorpus {
 public:
  // One live task as the search sees it.
  struct Entry {
    qint64 rowid = 0;
    std::optional<qint64> storedSeconds;  // the stored start, when a whole number of seconds
    QDateTime start;
    QString id;
    std::optional<QDateTime> sealedFrom;  // when the seal closes the task, for a sealed one
    QString text;                         // the searchable text
    QStringList fileNames;                // of its attachments, in stored order
    QString title;                        // kept only when it has attachments
  };

  explicit TaskSearchCorpus(AppDatabase& db);
  ~TaskSearchCorpus();
  TaskSearchCorpus(const TaskSearchCorpus&) = delete;
  TaskSearchCorpus& operator=(const TaskSearchCorpus&) = delete;

  // Every live task by start, ties in stored order, as the database holds them now.
  Result<const std::vector<Entry>*> current();
  // The whole live rows of those rowids (taken from what current() just gave), in that order.
  // While nothing has been written, the rows of the last answer are not read again: typing on
  // narrows a query, so most of its hits were hits a keystroke before.
  Result<TaskBlocks> wholeRows(const std::vector<qint64>& rowids);

 private:
  void takeNotice(const CommittedChanges& changes);
  Result<qint64> changeCount();
  Status reload();
  // Reads again the rows named since the last reading and puts each in its place; false when
  // they cannot be placed without reading everything.
  Result<bool> patch();

  AppDatabase& db_;
  std::unique_ptr<QObject> follower_;
  std::vector<Entry> entries_;
  // The database's count of changed rows when the entries were read (-1: never, or read inside
  // a transaction that may still roll back).
  qint64 readAt_ = -1;
  // The count when the last change notice came: the rows named since then are all in
  // `named_` while the count stays there.
  qint64 noticedAt_ = -1;
  QSet<qint64> named_;
  bool unnamed_ = false;
  // The rows of the last answer by rowid, as they stood at `answeredAt_` changed rows.
  qint64 answeredAt_ = -1;
  QHash<qint64, TaskBlock> answered_;
};

}  // namespace nolvex
