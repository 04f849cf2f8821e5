/*
 * Shares one frame source among many callbacks, each with its own start time and optional rate
 * cap. Starting a subscriber also starts the source if it is idle; the source then calls frame,
 * which serves the subscribers that are running and due. settle removes those that were dropped or
 * whose owner died, and stops the source once none is running.
 */
#include "core/motion/FrameTicker.h"

#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"

namespace nolvex {

struct FrameTicker::Subscriber {
  Callback callback;
  FrameTime period{0};
  // Tells a subscriber without an owner from one whose owner was destroyed, as the pointer is null
  // in both cases.
  bool owned = false;
  QPointer<QObject> owner;
  bool running = false;
  bool dropped = false;
  FrameTime startedAt{0};
  FrameTime due{0};

  bool gone() const { return dropped || (owned && !owner); }
};

FrameTicker::FrameTicker(std::unique_ptr<FrameSource> source) : source_(std::move(source)) {}

FrameTicker::~FrameTicker() {
  source_->stop();
}

FrameSubscription FrameTicker::subscribe(Callback callback, FrameOptions options, QObject* owner) {
  auto subscriber = std::make_shared<Subscriber>();
  subscriber->callback = std::move(callback);
  // A cap of 30 gives 33333 microseconds; without a cap the period stays 0 and no frame is
  // skipped.
  if (options.capFps > 0) subscriber->period = FrameTime(1000000 / options.capFps);
  subscriber->owned = owner != nullptr;
  subscriber->owner = owner;
  // The QPointer is already null when destroyed is emitted, so settle sees the subscriber as gone.
  if (owner) connect(owner, &QObject::destroyed, this, &FrameTicker::settle);
  subscribers_.push_back(subscriber);
  return FrameSubscription(this, std::move(subscriber));
}

int FrameTicker::subscribers() const {
  return static_cast<int>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                        [](const auto& s) { return !s->gone(); }));
}

void FrameTicker::startSubscriber(Subscriber& subscriber) {
  // A second start while running keeps startedAt, so the elapsed time doesn't jump back to zero.
  if (subscriber.running || subscriber.gone()) return;
  subscriber.running = true;
  subscriber.startedAt = source_->now();
  subscriber.due = subscriber.startedAt + subscriber.period;
  if (!source_->running()) source_->start([this](FrameTime time) { frame(time); });
}

void FrameTicker::stopSubscriber(Subscriber& subscriber) {
  subscriber.running = false;
  settle();
}

void FrameTicker::frame(FrameTime time) {
  // A capped subscriber due within half a frame is served by this frame rather than the next.
  const FrameTime slack = source_->interval() / 2;
  // Callbacks may start, stop, add or drop subscribers; those added now wait for the next frame.
  const auto current = subscribers_;
  for (const auto& subscriber : current) {
    if (!subscriber->running || subscriber->gone()) continue;
    if (subscriber->period.count() > 0) {
      // With frames 16667 microseconds apart, a cap of 30 and a start at 0, due is 33333 and slack
      // 8333. The frame at 16667 reaches only 25000 and is skipped; the one at 33334 is served and
      // due becomes 66666.
      if (time + slack < subscriber->due) continue;
      subscriber->due += subscriber->period;
      // Calls missed in a stall are not made up: with that cap, a frame at 200000 moves due to
      // 233333.
      if (subscriber->due <= time) subscriber->due = time + subscriber->period;
    }
    // A callback that throws stays subscribed and doesn't keep the others from their frame.
    try {
      subscriber->callback({time, time - subscriber->startedAt});
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("animation frame failed"), QString::fromUtf8(error.what()));
    } catch (...) {
      printDiagnostic(QStringLiteral("animation frame failed"), QStringLiteral("unknown error"));
    }
  }
  settle();
}

void FrameTicker::settle() {
  std::erase_if(subscribers_, [](const auto& s) { return s->gone(); });
  const bool anyRunning = std::any_of(subscribers_.begin(), subscribers_.end(),
                                      [](const auto& s) { return s->running; });
  if (!anyRunning && source_->running()) source_->stop();
}

FrameSubscription::FrameSubscription(FrameTicker* ticker,
                                     std::shared_ptr<FrameTicker::Subscriber> subscriber)
    : ticker_(ticker), subscriber_(std::move(subscriber)) {}

FrameSubscription& FrameSubscription::operator=(FrameSubscription&& other) noexcept {
  if (this != &other) {
    drop();
    ticker_ = std::move(other.ticker_);
    subscriber_ = std::move(other.subscriber_);
  }
  return *this;
}

FrameSubscription::~FrameSubscription() {
  drop();
}

void FrameSubscription::drop() {
  if (!subscriber_) return;
  // The flags matter even after the list lets go: frame may be walking a copy that still holds
  // this subscriber.
  subscriber_->dropped = true;
  subscriber_->running = false;
  subscriber_.reset();
  if (ticker_) ticker_->settle();
}

void FrameSubscription::start() {
  if (subscriber_ && ticker_) ticker_->startSubscriber(*subscriber_);
}

void FrameSubscription::stop() {
  if (subscriber_ && ticker_) ticker_->stopSubscriber(*subscriber_);
}

bool FrameSubscription::isRunning() const {
  return subscriber_ && ticker_ && subscriber_->running && !subscriber_->gone();
}

FrameTime FrameSubscription::period() const {
  return subscriber_ ? subscriber_->period : FrameTime(0);
}

}  // namespace nolvex
