#pragma once
// Where display frames come from: a timer at the display's rate in the app, a clock moved by hand
// in tests.

#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace nolvex {

// Time on the frame clock, from the clock's own start.
using FrameTime = std::chrono::microseconds;

class FrameSource {
 public:
  using FrameFn = std::function<void(FrameTime)>;

  virtual ~FrameSource() = default;
  // Calls onFrame once per frame with the frame's time until stop(); a second start replaces it.
  virtual void start(FrameFn onFrame) = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // The clock's time between frames too.
  virtual FrameTime now() const = 0;
  // The time between two frames.
  virtual FrameTime interval() const = 0;
};

// Frames at the refresh rate of the primary screen (60 a second when it reports none).
class DisplayFrameSource final : public FrameSource {
 public:
  DisplayFrameSource();
  ~DisplayFrameSource() override;

  void start(FrameFn onFrame) override;
  void stop() override;
  bool running() const override;
  FrameTime now() const override;
  FrameTime interval() const override { return interval_; }

 private:
  FrameTime interval_;
  QElapsedTimer clock_;
  std::unique_ptr<QTimer> timer_;
  FrameFn onFrame_;
};

// Frames only when the test says so; its time stands still in between.
class ManualFrameSource final : public FrameSource {
 public:
  explicit ManualFrameSource(FrameTime interval = std::chrono::microseconds(16667))
      : interval_(interval) {}

  void start(FrameFn onFrame) override;
  void stop() override;
  bool running() const override { return running_; }
  FrameTime now() const override { return now_; }
  FrameTime interval() const override { return interval_; }

  // Moves the time on by `by` and, while running, delivers one frame at the new time.
  void advance(FrameTime by);
  // Delivers frames one interval apart until `span` has passed (or the source stopped).
  void run(FrameTime span);
  // How many frames were delivered.
  int frames() const { return frames_; }

 private:
  FrameTime interval_;
  FrameTime now_{0};
  bool running_ = false;
  int frames_ = 0;
  FrameFn onFrame_;
};

}  // namespace nolvex
