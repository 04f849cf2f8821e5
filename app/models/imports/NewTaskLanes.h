#pragma once
// Where tasks that arrive by import go: the first lane free over a task's time, else the first
// lane unscheduled. The lanes and the scheduled tasks are read once; each placed or moved task
// is kept track of, so that later arrivals see it.

#include <QHash>
#include <QString>
#include <map>
#include <vector>

#include "data/TaskQueries.h"
#include "data/TrackQueries.h"

namespace nolvex {

class NewTaskLanes {
 public:
  // The usable lanes in their order and the live scheduled tasks, with room taken at once for
  // the tasks arriving: tens of thousands kept as they come would otherwise be moved whole each
  // time the table grows, holding the window meanwhile.
  NewTaskLanes(const Tracks& lanes, const LaneSpans& scheduled, qsizetype arriving = 0);

  // Sets the row's lane and unscheduled flag for a task new to the database; with no lanes the
  // row keeps its own lane. Keep it with track once it is written.
  void placeNew(TaskBlock& row);
  // Keeps the row as it now stands (moved, put on another lane, unscheduled or deleted).
  void track(const TaskBlock& row);

 private:
  struct Span {
    QString trackId;
    qint64 startMs = 0;
    qint64 endMs = 0;
  };
  // A lane's tasks by start, with the longest length seen, so that only tasks starting less
  // than that before a range can meet it.
  struct Lane {
    std::multimap<qint64, std::pair<qint64, QString>> byStart;
    qint64 longestMs = 0;
  };

  bool busy(const Lane& lane, qint64 startMs, qint64 endMs, const QString& id) const;
  void add(const QString& id, const Span& span);
  void remove(const QString& id);

  std::vector<QString> order_;
  QHash<QString, Lane> lanes_;
  QHash<QString, Span> spans_;
};

}  // namespace nolvex
