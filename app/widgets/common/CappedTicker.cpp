/*
 * Holds a QTimer only while running, so the pointer doubles as the running flag, and hands the
 * callback the stopwatch's time on each timeout.
 */
#include "widgets/common/CappedTicker.h"

#include <QTimer>
#include <algorithm>

namespace nolvex {

// The lower bound of 1 keeps period from dividing by zero.
CappedTicker::CappedTicker(int fps, Callback callback, QObject* parent)
    : QObject(parent), fps_(std::max(1, fps)), callback_(std::move(callback)) {}

std::chrono::microseconds CappedTicker::period() const {
  return std::chrono::microseconds(1000000 / fps_);
}

bool CappedTicker::isRunning() const {
  return timer_ != nullptr;
}

void CappedTicker::start() {
  // Going on would restart the stopwatch and make the elapsed time jump back.
  if (timer_) return;
  stopwatch_.start();
  timer_ = new QTimer(this);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &CappedTicker::tick);
  // Qt timers count whole milliseconds; the callback gets the stopwatch's exact time.
  timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(period()));
}

void CappedTicker::stop() {
  delete timer_;
  timer_ = nullptr;
}

void CappedTicker::tick() {
  callback_(std::chrono::microseconds(stopwatch_.nsecsElapsed() / 1000));
}

}  // namespace nolvex
