#include "core/motion/FrameSource.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

constexpr double kDefaultRefreshRate = 60;

FrameTime displayInterval() {
  double rate = kDefaultRefreshRate;
  if (const QScreen* screen = QGuiApplication::primaryScreen();
      screen && screen->refreshRate() >= 1) {
    rate = screen->refreshRate();
  }
  return FrameTime(static_cast<qint64>(std::llround(1e6 / rate)));
}

}  // namespace

DisplayFrameSource::DisplayFrameSource() : interval_(displayInterval()) {
  clock_.start();
}

DisplayFrameSource::~DisplayFrameSource() = default;

void DisplayFrameSource::start(FrameFn onFrame) {
  onFrame_ = std::move(onFrame);
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
      if (onFrame_) onFrame_(now());
    });
  }
  // Whole milliseconds, rounded down so that no display frame is skipped.
  if (!timer_->isActive()) timer_->start(std::max<qint64>(1, interval_.count() / 1000));
}

// The timer is stopped rather than deleted: the last subscriber often stops from inside a frame,
// that is inside the timer's own signal.
void DisplayFrameSource::stop() {
  if (timer_) timer_->stop();
}

bool DisplayFrameSource::running() const {
  return timer_ && timer_->isActive();
}

FrameTime DisplayFrameSource::now() const {
  return FrameTime(clock_.nsecsElapsed() / 1000);
}

void ManualFrameSource::start(FrameFn onFrame) {
  onFrame_ = std::move(onFrame);
  running_ = true;
}

void ManualFrameSource::stop() {
  running_ = false;
}

void ManualFrameSource::advance(FrameTime by) {
  now_ += by;
  if (!running_ || !onFrame_) return;
  ++frames_;
  onFrame_(now_);
}

void ManualFrameSource::run(FrameTime span) {
  const FrameTime end = now_ + span;
  while (running_ && now_ + interval_ <= end) advance(interval_);
  if (now_ < end) now_ = end;
}

}  // namespace nolvex
