#pragma once
// The one animation clock of the planner: calls each running subscriber once per display frame
// (or at a capped rate), and runs only while at least one subscriber does.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/motion/FrameSource.h"

namespace nolvex {

class FrameSubscription;

struct FrameTick {
  FrameTime time;     // of this frame, on the ticker's clock
  FrameTime elapsed;  // since the subscription last started
};

struct FrameOptions {
  // At most this many calls a second, evenly spaced, whatever the display's rate; 0: every frame.
  // The painted scenes run at 30.
  int capFps = 0;
};

class FrameTicker final : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(const FrameTick&)>;

  explicit FrameTicker(std::unique_ptr<FrameSource> source);
  ~FrameTicker() override;

  // A subscriber, stopped when made. It is dropped when the handle goes or, when an owner is
  // given, when the owner dies, whichever comes first.
  [[nodiscard]] FrameSubscription subscribe(Callback callback, FrameOptions options = {},
                                            QObject* owner = nullptr);

  FrameTime now() const { return source_->now(); }
  // Whether frames are coming, i.e. some subscriber runs.
  bool running() const { return source_->running(); }
  // Subscribers not yet dropped, running or not.
  int subscribers() const;

 private:
  friend class FrameSubscription;
  struct Subscriber;

  void startSubscriber(Subscriber& subscriber);
  void stopSubscriber(Subscriber& subscriber);
  void frame(FrameTime time);
  // Forgets dropped subscribers and stops the source when none runs.
  void settle();

  std::unique_ptr<FrameSource> source_;
  std::vector<std::shared_ptr<Subscriber>> subscribers_;
};

// A subscriber's handle: starts and stops its calls; dropping it unsubscribes.
class FrameSubscription {
 public:
  FrameSubscription() = default;
  FrameSubscription(FrameSubscription&& other) noexcept = default;
  FrameSubscription& operator=(FrameSubscription&& other) noexcept;
  FrameSubscription(const FrameSubscription&) = delete;
  FrameSubscription& operator=(const FrameSubscription&) = delete;
  ~FrameSubscription();

  // Starts the calls with the elapsed time from zero; nothing while already running.
  void start();
  void stop();
  bool isRunning() const;
  // The time between two calls of a capped subscriber (1,000,000 / fps µs); zero when uncapped.
  FrameTime period() const;

 private:
  friend class FrameTicker;
  FrameSubscription(FrameTicker* ticker, std::shared_ptr<FrameTicker::Subscriber> subscriber);
  void drop();

  QPointer<FrameTicker> ticker_;
  std::shared_ptr<FrameTicker::Subscriber> subscriber_;
};

}  // namespace nolvex
