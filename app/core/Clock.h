#pragma once
// "Now" for the whole planner, held in one cell so tests can fix it.

#include <QDateTime>
#include <memory>

#include "core/cells/ValueCell.h"

namespace nolvex {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  qint64 nowSeconds() const { return now().toSecsSinceEpoch(); }
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until moved; for tests and replays.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
  QDateTime now() const override { return now_; }
  void set(QDateTime now) { now_ = std::move(now); }
  void advanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }

 private:
  QDateTime now_;
};

extern const Cell<std::shared_ptr<const Clock>> clockProvider;

}  // namespace nolvex
