#pragma once
// Seal codes worked out off the window's thread: each derivation (salted PBKDF2, some tenths of
// a second) runs on a worker and its answer comes back on the window's thread, under the wait
// rule of repeated wrong codes.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "state/repository/SealTries.h"

class QObject;

namespace nolvex {

enum class SealCheck {
  right,
  wrong,
  // Too many wrong codes lately: no try was made.
  waiting,
  // A try of the same seal is still being worked out: this one was not made.
  busy,
};

class SealCodes {
 public:
  SealCodes();
  ~SealCodes();
  SealCodes(const SealCodes&) = delete;
  SealCodes& operator=(const SealCodes&) = delete;

  // The stored form of a new seal of the code, handed to done on the window's thread; never
  // when this object is gone first.
  void digest(const QString& code, std::function<void(const QString& stored)> done);
  // Whether the code matches the task's stored form, tried at `at`: a wrong code counts toward
  // the wait, a right one forgets the wrong ones. done gets the answer on the window's thread;
  // at once when no try is made.
  void check(const QString& taskId, const QString& stored, const QString& code, const QDateTime& at,
             std::function<void(SealCheck)> done);
  // The seconds before the task's seal may be tried again; 0 when a try is allowed.
  qint64 secondsToWait(const QString& taskId, const QDateTime& now) const;

 private:
  // Runs work on a worker and then done with its result on the window's thread.
  template <class T>
  void offThread(std::function<T()> work, std::function<void(const T&)> done);

  SealTries tries_;
  QSet<QString> checking_;
  // Parents the watchers of the work under way, so their answers go with this object.
  std::unique_ptr<QObject> jobs_;
};

}  // namespace nolvex
