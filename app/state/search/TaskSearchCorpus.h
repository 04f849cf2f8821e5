#pragma once
// What the task search matches against, kept between searches: for each live task its searchable
// text and the little beside it that picking and ordering hits needs, brought up to date from
// the rows each change notice names instead of being read again whole. Its first reading, long
// over a planner of years, can be made beforehand on a worker.

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/TableFollower.h"
#include "data/TaskQueries.h"
#include "state/search/WordIndex.h"

namespace nolvex {

class AppDatabase;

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
    int number = -1;                      // its text's number in the word index
  };

  explicit TaskSearchCorpus(AppDatabase& db);
  ~TaskSearchCorpus();
  TaskSearchCorpus(const TaskSearchCorpus&) = delete;
  TaskSearchCorpus& operator=(const TaskSearchCorpus&) = delete;

  // Starts the first reading on a worker over a connection of its own, unless the entries are
  // read or being read, or a write is under way on this connection; the next current() takes
  // it (waiting for it if it is not done) and brings it up to date with the writes made
  // meanwhile. Without a second connection the first current() reads as it always does.
  void prepare();

  // Every live task by start, ties in stored order, as the database holds them now.
  Result<const std::vector<Entry>*> current();
  // The places in what current() just gave of the tasks whose text may hold every word as
  // written (holdingAll), or within its typos (nearAll): every task that does, and perhaps a few
  // more, in order.
  std::vector<size_t> holdingAll(const QStringList& words) const;
  std::vector<size_t> nearAll(const QStringList& words) const;
  // The attached files whose lower-case names may hold every word within its typos, each as its
  // task's place and its place among the task's files, in order.
  std::vector<std::pair<size_t, qsizetype>> filesNear(const QStringList& words) const;
  // The places of the sealed tasks, in order.
  const std::vector<size_t>& withSeals() const { return withSeals_; }
  // The whole live rows of those rowids (taken from what current() just gave), in that order.
  // While nothing has been written, the rows of the last answer are not read again: typing on
  // narrows a query, so most of its hits were hits a keystroke before.
  Result<TaskBlocks> wholeRows(const std::vector<qint64>& rowids);

 private:
  struct Reading;
  // Takes the reading made on the worker, when one was started.
  void takeReading();
  Status reload();
  // Numbers the entries' texts afresh once the index holds more let-go texts than live ones, and
  // finds the place of each number and the entries with files.
  void placeEntries();
  std::vector<size_t> placesOf(const std::vector<int>& numbers) const;
  // Reads again the rows named and puts each in its place; false when they cannot be placed
  // without reading everything.
  Result<bool> patch(const QSet<qint64>& named);

  AppDatabase& db_;
  TableFollower follower_;
  // Whether the entries were ever read (here or on the worker); until then a catch-up reads them
  // whole whatever the follower names.
  bool read_ = false;
  // The reading on the worker and what tells it to stop, while one is under way.
  QFuture<std::shared_ptr<Reading>> reading_;
  std::shared_ptr<std::atomic<bool>> stopReading_;
  std::vector<Entry> entries_;
  WordIndex index_;
  // The place in entries_ of each number of the index (-1 for a text let go).
  std::vector<qsizetype> placeOfNumber_;
  std::vector<size_t> withSeals_;
  // The attached files' names and where each lies.
  WordIndex fileIndex_;
  std::vector<std::pair<size_t, qsizetype>> fileOfNumber_;
  // The rows of the last answer by rowid, as they stood when the entries were last current.
  QHash<qint64, TaskBlock> answered_;
};

}  // namespace nolvex
