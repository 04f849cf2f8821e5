#pragma once
// Wrong seal codes per task: after a few, each further try waits longer, so a short code cannot
// be found by trying every one. Kept in memory for the life of the process.

#include <QDateTime>
#include <QHash>
#include <QString>

namespace nolvex {

class SealTries {
 public:
  static constexpr int kFreeTries = 3;
  static constexpr qint64 kLongestWaitSeconds = 3600;

  // Whether the task's seal may be tried at that time.
  bool allowed(const QString& taskId, const QDateTime& now) const;
  // The wait before the next try is allowed, 0 when it is allowed now.
  qint64 secondsToWait(const QString& taskId, const QDateTime& now) const;
  // Notes the outcome of a try: a right code forgets the wrong ones.
  void record(const QString& taskId, bool right, const QDateTime& now);

 private:
  struct Misses {
    int count = 0;
    QDateTime last;
  };
  QHash<QString, Misses> misses_;
};

}  // namespace nolvex
